// Numbers in the student's language: with the German dictionary the labels, the strips'
// tooltips, the histogram's description, the spoken reports and the typed value's echo write
// the comma; English, a dictionary without the key and one with a bad value keep the point.

#include "LessonWindow.h"

#include "simulation/LessonAnnouncer.h"
#include "simulation/LessonNarrator.h"
#include "simulation/LessonNumbers.h"
#include "simulation/LessonSpeech.h"
#include "simulation/PresentationView.h"
#include "widgets/NumLab.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

std::string shipped(const char* language) {
    QFile f(QStringLiteral(CENTROVA_DATA_DIR "/centrova_%1.itl").arg(QLatin1String(language)));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// Two decimals, written here on their own, with a comma when asked.
QString twoDecimals(double v, bool comma) {
    QString text = QString::number(v, 'f', 2);
    return comma ? text.replace(QLatin1Char('.'), QLatin1Char(',')) : text;
}

QString heard(TFrmMeasLoc& w) {
    QTest::qWait(1);
    w.Speech()->Narrator()->Look();
    return w.Speech()->Announcer()->LastText();
}

// The labels, the strips' tooltips, the description of a picked value and its spoken report
// all write the separator, and nothing writes the other one.
void expectSeparator(LessonWindow& l, bool comma) {
    TFrmMeasLoc& w = l.w();
    const TSampleModel& m = w.Model();
    EXPECT_EQ(w.Numbers().Comma(), comma);
    for (const TMeasureInfo& info : MeasureTable) {
        EXPECT_EQ(w.MeasureLabel(info.Id)->DisplayText(), twoDecimals(m.Value(info.Id), comma));
    }
    // The strips stand top down: the mode first, the mean last.
    for (int i = 0; i < TSampleModel::MeasureCount; ++i) {
        const TMeasure measure =
            MeasureTable.at(MeasureTable.size() - 1 - static_cast<std::size_t>(i)).Id;
        const QString tip = w.Speech()->Strip(i)->toolTip();
        EXPECT_TRUE(tip.contains(twoDecimals(m.Value(measure), comma))) << tip.toStdString();
        EXPECT_FALSE(tip.contains(twoDecimals(m.Value(measure), !comma))) << tip.toStdString();
    }
    w.SBNext->click();
    l.clickAt(m.SampleData(4), -1.0);
    ASSERT_EQ(w.LessonStep(), 2);
    const QString value = twoDecimals(m.SampleData(m.SelectedSample()), comma);
    EXPECT_TRUE(w.RChart1->accessibleDescription().endsWith(value))
        << w.RChart1->accessibleDescription().toStdString();
    EXPECT_TRUE(heard(w).contains(value + QLatin1Char('.'))) << heard(w).toStdString();
}

} // namespace

TEST(LessonNumbers, GermanWritesTheCommaEverywhereAndTheTypedValueToo) {
    LessonWindow l(1234, shipped("de"));
    ASSERT_TRUE(l.ok);
    expectSeparator(l, true);
    TFrmMeasLoc& w = l.w();
    // Typed with a point or a comma, the echo and the description write the comma.
    for (Qt::Key k : {Qt::Key_1, Qt::Key_2, Qt::Key_Period, Qt::Key_5})
        l.key(k);
    EXPECT_EQ(w.RChart1->Caption(), "Setzen auf: 12,5");
    EXPECT_TRUE(w.RChart1->accessibleDescription().endsWith("12,5"));
    l.key(Qt::Key_Return);
    EXPECT_EQ(w.Model().SampleData(w.Model().SelectedSample()), 12.5);
    EXPECT_EQ(w.NLabMean->DisplayText(), twoDecimals(w.Model().MeanValue(), true));
    // The presentation view's band widths too.
    w.Presentation()->SetOn(true);
    const TMeasureRange r = w.Model().MeasureRange(msMean);
    EXPECT_EQ(w.Presentation()->StripWidths().at(static_cast<std::size_t>(msMean)),
              twoDecimals(r.Max - r.Min, true));
}

TEST(LessonNumbers, EnglishNoKeyAndABadKeyKeepThePoint) {
    {
        LessonWindow l(1234, shipped("en"));
        ASSERT_TRUE(l.ok);
        expectSeparator(l, false);
        for (Qt::Key k : {Qt::Key_7, Qt::Key_Comma, Qt::Key_2})
            l.key(k);
        EXPECT_EQ(l.w().RChart1->Caption(), "Move to: 7.2");
    }
    {
        LessonWindow l(1234, "[Mean]=Mittelwert|$$\r\n");
        ASSERT_TRUE(l.ok);
        expectSeparator(l, false);
    }
    {
        // Anything but one comma or one point is no separator: the point stays.
        LessonWindow l(1234, "[Decimal separator]=comma|$$\r\n");
        ASSERT_TRUE(l.ok);
        expectSeparator(l, false);
    }
    {
        LessonWindow l(1234, "[Decimal separator]= , |$$\r\n");
        ASSERT_TRUE(l.ok);
        EXPECT_TRUE(l.w().Numbers().Comma());
    }
}
