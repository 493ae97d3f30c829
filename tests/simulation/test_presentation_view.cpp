// The presentation view (F5 and the histogram's menu) measured on its pixels: the bands'
// contrast, the strips' names and widths, the zoomed strip, the picked value's wide mark and
// number, and the default picture back when it is off. Also the histogram's mends: its
// height past 20, marks at 0 and 25 seen inside the frame, no bar outside the data area, and
// no prompt for "More Data" while that button is off.

#include "chart/ScaleProps.h"
#include "chart/TextLabel.h"
#include "LessonWindow.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "simulation/LessonAnnouncer.h"
#include "simulation/LessonKeys.h"
#include "simulation/LessonMenu.h"
#include "simulation/LessonNarrator.h"
#include "simulation/LessonScales.h"
#include "simulation/LessonSpeech.h"
#include "simulation/PresentationView.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMenu>

#include <cmath>
#include <map>

namespace {

std::string dictionary(const char* language) {
    QFile f(QStringLiteral(CENTROVA_DATA_DIR "/centrova_%1.itl").arg(QLatin1String(language)));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// The data area of a chart, its frame lines included.
QRect dataArea(const TRChart* c) {
    return QRect(QPoint(c->MarginLeft(), c->MarginTop()),
                 QPoint(c->width() - c->MarginRight() - c->ShadowWidth(),
                        c->height() - c->MarginBottom() - c->ShadowWidth()));
}

double luminance(QRgb rgb) {
    const auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb rgb(TColor c) {
    return ToQColor(c).rgb();
}

// The pixel row through the middle of the histogram's marks.
int markRow(TFrmMeasLoc& w) {
    int px = 0, py = 0;
    w.RChart1->WorldToPixel(1, 0.0, (TFrmMeasLoc::MarkTop + TFrmMeasLoc::MarkBottom) / 2, px, py);
    return py;
}

int markColumn(TFrmMeasLoc& w, double x) {
    int px = 0, py = 0;
    w.RChart1->WorldToPixel(1, x, 0.0, px, py);
    return px;
}

void move(TFrmMeasLoc& w, std::int32_t position, double to) {
    w.PickValue(w.Model().SampleData(position));
    w.MovePickedTo(to);
    w.PutDown();
}

QString heard(TFrmMeasLoc& w) {
    QTest::qWait(1);
    w.Speech()->Narrator()->Look();
    return w.Speech()->Announcer()->LastText();
}

} // namespace

TEST(HistogramMends, ATallClassMakesTheHistogramTallerUntilTheNextRun) {
    LessonWindow l(1234); // as --seed 1234 --count 90
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    EXPECT_EQ(w.RChart1->YAxis(1)->RangeHigh(), 20.0);
    w.Lesson().GrowTo(90);
    EXPECT_EQ(w.Model().ClassCounts(8), 21);
    EXPECT_EQ(TLessonScales::TallestClass(w.Model()), 21);
    EXPECT_EQ(w.RChart1->YAxis(1)->RangeHigh(), 25.0);
    EXPECT_EQ(w.RChart1->YAxis(1)->RangeLow(), TFrmMeasLoc::HistogramBottom);
    EXPECT_EQ(w.RChart1->GridDy(), 25.0); // the zero line stays the only horizontal one
    // The tall bar's top face lies inside the data area: no yellow on the top frame line.
    const QImage image = w.RChart1->WindowImage();
    const QRect area = dataArea(w.RChart1);
    for (int x = area.left(); x <= area.right(); ++x)
        ASSERT_NE(image.pixel(x, area.top() + 1), rgb(clYellow)) << x;
    // Moving values out of the class leaves the height; a new run starts at 20 again.
    w.SBNextClick();
    for (std::int32_t p = 1; p <= w.Model().SampleCount(); ++p)
        if (static_cast<int>(w.Model().SampleData(p)) == 8) {
            move(w, p, 20.5);
            break;
        }
    EXPECT_EQ(w.RChart1->YAxis(1)->RangeHigh(), 25.0);
    w.SBResetClick();
    EXPECT_EQ(w.RChart1->YAxis(1)->RangeHigh(), 20.0);
    EXPECT_EQ(w.RChart1->GridDy(), 20.0);
}

TEST(HistogramMends, MarksAtZeroAndTwentyFiveShowInsideTheFrameAndNoBarLeavesTheDataArea) {
    LessonWindow l(5);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    w.SBNextClick();
    move(w, 1, 0.0);
    // Classes 24 and 25 made tall, so their bars' faces reach for the margins.
    for (std::int32_t p = 2; p <= 13; ++p)
        move(w, p, p % 2 == 0 ? 25.0 : 24.5);
    w.PickValue(w.Model().SampleData(14));
    w.MovePickedTo(25.0);
    const QRect area = dataArea(w.RChart1);
    const int row = markRow(w);
    QImage image = w.RChart1->WindowImage();
    EXPECT_EQ(markColumn(w, 0.0), area.left()); // on the frame: hidden there
    EXPECT_EQ(image.pixel(area.left(), row), rgb(clBlack));
    EXPECT_EQ(image.pixel(area.left() + 1, row), rgb(clRed));
    EXPECT_EQ(image.pixel(area.right() - 1, row), rgb(clBlue)); // the picked one, last
    w.PutDown();
    image = w.RChart1->WindowImage();
    EXPECT_EQ(image.pixel(area.right() - 1, row), rgb(clRed));

    // Outside the data area the chart shows only its margins, scales and frame: no bar.
    const QRgb margin = image.pixel(image.width() - 1, area.top() + 1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (area.contains(x, y))
                continue;
            ASSERT_NE(image.pixel(x, y), rgb(clYellow)) << x << "," << y;
            // (The y scale's labels stand left of the data area, reaching above it.)
            if ((x > area.right() && y < area.bottom()) || (y < area.top() && x >= area.left())) {
                ASSERT_EQ(image.pixel(x, y), margin) << x << "," << y;
            }
        }

    // The copy inside the frame is no line: a click there picks the value at 0 itself.
    l.clickAt(0.0, TFrmMeasLoc::MarkTop);
    ASSERT_EQ(w.LessonStep(), 2);
    EXPECT_EQ(w.Model().SampleData(w.Model().SelectedSample()), 0.0);
}

TEST(PresentationView, BandsOfStrongContrastNamedStripsAndAZoomedScale) {
    LessonWindow l(1234);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    TPresentationView& view = *w.Presentation();
    EXPECT_FALSE(view.On());
    w.SBNextClick();
    move(w, 3, 12.0);
    w.Keys()->ShowCues(); // as the key F5 shows them
    const QImage before = w.grab().toImage();

    l.key(Qt::Key_F5);
    ASSERT_TRUE(view.On());
    const TRChart* strip = w.RChart2;
    const QRect area = dataArea(strip);
    const QImage image = strip->WindowImage();
    // The bands' colour, as drawn: every pixel inside the strips that is neither the chart's
    // background nor a value line nor a separator.
    const QRgb background = rgb(strip->ChartColor());
    const QRgb face = image.pixel(1, 1);
    std::map<QRgb, int> bands;
    for (int y = area.top() + 1; y < area.bottom(); ++y)
        for (int x = area.left() + 1; x < area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p != background && p != rgb(clBlack) && p != rgb(clGray))
                ++bands[p];
        }
    ASSERT_EQ(bands.size(), 1u);
    const QRgb band = bands.begin()->first;
    EXPECT_GE(contrast(band, qRgb(255, 255, 255)), 3.0);
    EXPECT_GE(contrast(band, background), 3.0);
    EXPECT_GE(contrast(band, face), 3.0);
    EXPECT_GE(contrast(band, rgb(clBlack)), 3.0); // the value line stays seen on its band

    // Off again: the picture as before it was switched on.
    l.key(Qt::Key_F5);
    EXPECT_FALSE(view.On());
    EXPECT_EQ(w.grab().toImage(), before);
    EXPECT_EQ(view.StripNames().at(0), QString());
    w.Presentation()->SetOn(true);

    // Zoomed: a band 0.2 wide is tens of pixels, and every measure lies in the range.
    int x0 = 0, x1 = 0, y = 0;
    strip->WorldToPixel(1, 8.0, 0.0, x0, y);
    strip->WorldToPixel(1, 8.2, 0.0, x1, y);
    EXPECT_GE(x1 - x0, 20);
    EXPECT_TRUE(strip->XAxis(1)->Visible());
    const auto inRange = [&] {
        for (const TMeasureInfo& info : MeasureTable) {
            const TMeasureRange r = w.Model().MeasureRange(info.Id);
            if (r.Min < strip->XAxis(1)->RangeLow() || r.Max > strip->XAxis(1)->RangeHigh())
                return false;
        }
        return true;
    };
    EXPECT_TRUE(inRange());
    const double high = strip->XAxis(1)->RangeHigh();
    move(w, 4, 25.0); // the mean's band widens: the range follows it
    EXPECT_GT(strip->XAxis(1)->RangeHigh(), high);
    EXPECT_TRUE(inRange());

    // Each strip's name at its left and its band's width at its right, in the margins.
    const QImage named = strip->WindowImage();
    for (const TMeasureInfo& info : MeasureTable) {
        const auto i = static_cast<std::size_t>(info.Id);
        EXPECT_EQ(view.StripNames().at(i), w.MeasureLabel(info.Id)->LeftText());
        const TMeasureRange r = w.Model().MeasureRange(info.Id);
        EXPECT_EQ(view.StripWidths().at(i), QString::number(r.Max - r.Min, 'f', 2));
        int px = 0, py = 0;
        strip->WorldToPixel(1, 0.0, TFrmMeasLoc::BandHeight * (static_cast<double>(i) + 0.5), px,
                            py);
        int left = 0, right = 0;
        for (int yy = py - 3; yy <= py + 3; ++yy)
            for (int x = 0; x < named.width(); ++x)
                if (qGray(named.pixel(x, yy)) < 80) {
                    left += x < area.left() ? 1 : 0;
                    right += x > area.right() ? 1 : 0;
                }
        EXPECT_GT(left, 10) << info.CsvName;
        EXPECT_GT(right, 10) << info.CsvName;
    }
}

TEST(PresentationView, ThePickedValueIsThreePixelsWideWithItsNumberAndTheMenuSwitchesIt) {
    LessonWindow l(7);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    TTextLabel* number = w.RChart1->TextLabel(TPresentationView::NumberLabel);
    w.SBNextClick();
    w.PickValue(w.Model().SampleData(2));
    w.MovePickedTo(10.3);
    const int row = markRow(w);
    const int column = markColumn(w, 10.3);
    QImage image = w.RChart1->WindowImage();
    EXPECT_EQ(image.pixel(column, row), rgb(clBlue));
    EXPECT_NE(image.pixel(column + 1, row), rgb(clBlue)); // one pixel by default
    EXPECT_EQ(number->Mode(), tlOff);

    l.key(Qt::Key_Menu);
    QMenu* menu = w.Menu()->OpenMenu();
    ASSERT_TRUE(menu);
    QAction* entry = menu->findChild<QAction*>(QStringLiteral("PresentationView"));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isCheckable());
    EXPECT_FALSE(entry->isChecked());
    entry->trigger();
    menu->close();
    ASSERT_TRUE(w.Presentation()->On());

    image = w.RChart1->WindowImage();
    for (int x = column - 1; x <= column + 1; ++x)
        EXPECT_EQ(image.pixel(x, row), rgb(clBlue)) << x;
    EXPECT_EQ(number->Mode(), tlBox);
    EXPECT_EQ(number->Caption(), QStringLiteral("10.30"));
    // The number stands beside the mark: blue text on white right of it.
    int text = 0;
    for (int x = column + 3; x < column + 60; ++x)
        text += image.pixel(x, row) == rgb(clBlue) ? 1 : 0;
    EXPECT_GT(text, 0);
    // At the right end it stands at the mark's left, inside the data area.
    w.MovePickedTo(25.0);
    EXPECT_EQ(number->Alignment(), taRightJustify);
    EXPECT_EQ(number->Caption(), QStringLiteral("25.00"));
    image = w.RChart1->WindowImage();
    const QRect area = dataArea(w.RChart1);
    for (int x = area.right() - 3; x < area.right(); ++x)
        EXPECT_EQ(image.pixel(x, row), rgb(clBlue)) << x;
    w.PutDown();
    EXPECT_EQ(number->Mode(), tlOff);

    l.key(Qt::Key_Menu);
    menu = w.Menu()->OpenMenu();
    ASSERT_TRUE(menu);
    entry = menu->findChild<QAction*>(QStringLiteral("PresentationView"));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isChecked());
    entry->trigger();
    menu->close();
    EXPECT_FALSE(w.Presentation()->On());
}

TEST(MoreDataPrompt, NoTextSendsTheStudentToMoreDataWhileItIsOff) {
    for (const char* language : {"en", "de", "fr", "es"}) {
        SCOPED_TRACE(language);
        const std::string text = dictionary(language);
        ASSERT_FALSE(text.empty());
        LessonWindow l(1234, text);
        ASSERT_TRUE(l.ok);
        TFrmMeasLoc& w = l.w();
        const QString button = w.SBAddData->text().remove(QLatin1Char('&'));
        ASSERT_TRUE(w.SBAddData->isEnabled());
        EXPECT_TRUE(w.MemoHelp->toPlainText().contains(button)) << button.toStdString();
        heard(w);
        w.Lesson().GrowTo(90);
        ASSERT_FALSE(w.SBAddData->isEnabled());
        const QString help = w.MemoHelp->toPlainText();
        EXPECT_FALSE(help.contains(button)) << help.toStdString();
        EXPECT_EQ(help.count(QLatin1Char('\n')), 3); // the first three lines stay
        // Heard as "More Data" is heard, with the help as it now reads.
        const QString said = heard(w);
        EXPECT_FALSE(said.contains(button)) << said.toStdString();
        EXPECT_FALSE(said.startsWith(
            w.Translate(QStringLiteral("New sample of <%1%> values."), {QStringLiteral("90")})))
            << said.toStdString();
        w.SBResetClick();
        EXPECT_TRUE(w.SBAddData->isEnabled());
        EXPECT_TRUE(w.MemoHelp->toPlainText().contains(button));
        // Another population's first line is heard as it shows.
        heard(w);
        w.ChoosePopulation(pkUniform);
        EXPECT_TRUE(heard(w).contains(w.MemoHelp->toPlainText().section(QLatin1Char('\n'), 0, 0)));
    }
}
