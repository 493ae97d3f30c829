// The Influence and Breakdown views on a live window: opened and closed from the keys and
// the context menu, following a move live, stepping the experiment in the lesson's sample
// and giving it back with Again, told to a screen reader, drawn without colour alone.

#include "LessonWindow.h"

#include "simulation/FrmBreakdown.h"
#include "simulation/FrmInfluence.h"
#include "simulation/LessonKeys.h"
#include "simulation/LessonMenu.h"
#include "simulation/MeasurePlot.h"
#include "simulation/MeasureViews.h"

#include "SampleValues.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <set>

namespace {

QAction* menuEntry(TFrmMeasLoc& w, const char* name) {
    w.Menu()->Popup(w.RChart1->mapToGlobal(QPoint(20, 20)));
    QMenu* menu = w.Menu()->OpenMenu();
    return menu ? menu->findChild<QAction*>(QLatin1String(name)) : nullptr;
}

void choose(TFrmMeasLoc& w, const char* name) {
    QAction* a = menuEntry(w, name);
    ASSERT_TRUE(a) << name;
    a->trigger();
    w.Menu()->OpenMenu()->close();
    ASSERT_TRUE(LessonWindow::waitFor([&] { return !w.Menu()->OpenMenu(); }));
}

// The colours of the pixels of a widget's picture.
std::set<QRgb> colours(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    std::set<QRgb> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.insert(image.pixel(x, y) & 0xFFFFFF);
    return out;
}

QRgb rgb(std::uint32_t bgr) {
    return qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF)) &
           0xFFFFFFu;
}

} // namespace

TEST(MeasureViews, InfluenceOpensFromKeyAndMenuAndFollowsAMoveLive) {
    LessonWindow l(1234);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    TMeasureViews* views = w.Views();
    ASSERT_TRUE(views);
    EXPECT_FALSE(views->InfluenceShown());
    l.key(Qt::Key_I);
    ASSERT_TRUE(views->InfluenceShown());
    TFrmInfluence* view = views->Influence();
    // Nothing picked nor chosen yet: it says so, and draws no curve.
    EXPECT_EQ(view->Position(), 0);
    EXPECT_EQ(view->Head()->text(), QLatin1String(TFrmInfluence::NoneText));
    EXPECT_EQ(view->Chart()->Count(), 0);
    EXPECT_EQ(view->Chart()->accessibleName(), QStringLiteral("Influence of one value"));

    // The keyboard's choice, then the picked value; a move moves the cursor only.
    w.SBNextClick();
    l.key(Qt::Key_Right);
    const std::int32_t chosen = w.Keys()->ChosenSample();
    EXPECT_EQ(view->Position(), chosen);
    l.key(Qt::Key_Space);
    ASSERT_EQ(w.LessonStep(), 2);
    const std::int32_t p = w.Model().SelectedSample();
    EXPECT_EQ(view->Position(), p);
    const std::vector<double> meanCurve = view->Curves().Values[msMean];
    ASSERT_EQ(meanCurve.size(), 501u);
    w.MovePickedTo(17.25);
    EXPECT_EQ(view->Chart()->CrossHair(1)->PosX(), 17.25);
    EXPECT_EQ(view->Chart()->CrossHair(1)->Mode(), chVert);
    // On the screen too: the red cursor stands in the value's pixel column.
    int px = 0, py = 0;
    view->Chart()->WorldToPixel(1, 17.25, 0.0, px, py);
    const QImage shown = view->Chart()->grab().toImage();
    EXPECT_EQ(shown.pixel(px, view->Chart()->height() / 3) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFFu);
    EXPECT_EQ(view->Curves().Values[msMean], meanCurve);
    // The curve at the cursor is what the window shows for each measure.
    for (const TMeasureInfo& info : MeasureTable)
        EXPECT_NEAR(view->Curves().Values[static_cast<std::size_t>(info.Id)][345],
                    w.Model().Value(info.Id), 1e-12)
            << info.CsvName;
    EXPECT_NE(view->Head()->text().indexOf(QStringLiteral("now at 17.25")), -1);
    EXPECT_NE(view->Chart()->accessibleDescription().indexOf(QStringLiteral("Mode from")), -1);
    // Put down, the value stays shown; another value's move changes the curves.
    w.PutDown();
    EXPECT_EQ(view->Position(), p);

    // The legend names the four measures top down in the strip chart's order.
    QStringList legend;
    for (int n = 1; n <= 4; ++n)
        legend << view->Chart()->TextLabel(n)->Caption();
    EXPECT_EQ(legend, (QStringList{"Mode", "Median", "Trimmed Mean", "Mean"}));
    // Another share: the legend and the description name it, as the strip and label do.
    w.SetTrimPercent(20);
    EXPECT_EQ(view->Chart()->TextLabel(3)->Caption(), w.NLabTrMean->LeftText());
    EXPECT_TRUE(w.NLabTrMean->LeftText().contains(QStringLiteral("20 %")));
    EXPECT_NE(view->Chart()->accessibleDescription().indexOf(w.NLabTrMean->LeftText()), -1);
    w.SetTrimPercent(10);
    // Each measure's colour is in the picture, and all but the mean are broken lines.
    const std::set<QRgb> seen = colours(view->Chart());
    for (const TMeasureInfo& info : MeasureTable) {
        EXPECT_EQ(seen.count(rgb(TMeasurePlot::Color(info.Id))), 1u) << info.CsvName;
        EXPECT_EQ(TMeasurePlot::Pattern(info.Id).empty(), info.Id == msMean) << info.CsvName;
    }

    // I closes it, the context menu opens it (checked) and closes it.
    l.key(Qt::Key_I);
    EXPECT_FALSE(views->InfluenceShown());
    QAction* entry = menuEntry(w, "Influence");
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->isChecked());
    w.Menu()->OpenMenu()->close();
    choose(w, "Influence");
    EXPECT_TRUE(views->InfluenceShown());
    EXPECT_TRUE(menuEntry(w, "Influence")->isChecked());
    w.Menu()->OpenMenu()->close();
    choose(w, "Influence");
    EXPECT_FALSE(views->InfluenceShown());
}

TEST(MeasureViews, BreakdownStepsTheLessonsSampleAndAgainGivesItBack) {
    LessonWindow l(7);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    w.SBAddDataClick();
    const std::vector<double> drawn = SampleValues(w.Model());
    l.key(Qt::Key_B);
    TMeasureViews* views = w.Views();
    ASSERT_TRUE(views->BreakdownShown());
    TFrmBreakdown* view = views->Breakdown();
    EXPECT_EQ(view->Series().Steps(), 25);
    EXPECT_EQ(view->Step(), 0);
    EXPECT_FALSE(view->BackButton()->isEnabled());
    EXPECT_EQ(SampleValues(w.Model()), drawn);

    // Keys inside the view step forward and back; the lesson's sample follows.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view->windowHandle(), Qt::Key_Right);
    QTest::keyClick(view->windowHandle(), Qt::Key_Right);
    EXPECT_EQ(view->Step(), 2);
    EXPECT_EQ(SampleValues(w.Model()), view->Series().SampleAt(2));
    EXPECT_EQ(w.Model().MeanValue(), view->Series().Values[msMean][2]);
    QTest::keyClick(view->windowHandle(), Qt::Key_Left);
    EXPECT_EQ(view->Step(), 1);
    QTest::keyClick(view->windowHandle(), Qt::Key_End);
    EXPECT_EQ(view->Step(), 25);
    EXPECT_FALSE(view->ForwardButton()->isEnabled());
    int at25 = 0;
    for (double v : SampleValues(w.Model()))
        at25 += v == 25.0 ? 1 : 0;
    EXPECT_GE(at25, 25);
    view->BackButton()->click();
    EXPECT_EQ(view->Step(), 24);
    EXPECT_EQ(view->Chart()->CrossHair(1)->PosX(), 24.0);
    EXPECT_NE(view->Head()->text().indexOf(QStringLiteral("Step 24 of 25")), -1);
    EXPECT_NE(view->Chart()->accessibleDescription().indexOf(QStringLiteral("Median")), -1);
    // The legend tells where each measure breaks, or that it holds.
    for (int n = 1; n <= 4; ++n) {
        const QString text = view->Chart()->TextLabel(n)->Caption();
        EXPECT_TRUE(text.contains(QStringLiteral("breaks at")) ||
                    text.contains(QStringLiteral("holds to")))
            << text.toStdString();
    }

    // Again ends it: the sample as drawn, the view closed.
    view->AgainButton()->click();
    EXPECT_FALSE(views->BreakdownShown());
    EXPECT_EQ(SampleValues(w.Model()), drawn);

    // From the menu; a move in the main window starts the experiment afresh from that sample.
    choose(w, "Breakdown");
    ASSERT_TRUE(views->BreakdownShown());
    view->StepTo(3);
    w.SBNextClick();
    w.PickValue(w.Model().SampleData(1));
    EXPECT_EQ(view->Step(), 0);
    w.MovePickedTo(0.0);
    EXPECT_EQ(view->Series().Base, SampleValues(w.Model()));
    l.key(Qt::Key_Escape);
    choose(w, "Breakdown");
    EXPECT_FALSE(views->BreakdownShown());
}
