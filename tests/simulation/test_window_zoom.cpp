// The main window at other sizes and zooms: the content fills the window, proportions kept,
// and is drawn at the screen's resolution times the zoom.

#include "LessonWindow.h"

#include "simulation/WindowZoom.h"
#include "chart/Scale.h"

#include <gtest/gtest.h>

TEST(WindowZoom, Debug) {
    LessonWindow l(1234);
    ASSERT_TRUE(l.ok);
    l.w().resize(1332, 1076);
    QTest::qWait(50);
    EXPECT_DOUBLE_EQ(l.w().Zoom(), 2.0);
    int px = 0, py = 0;
    l.w().RChart1->WorldToPixel(1, 25.0, 0.0, px, py);
    std::printf("logical %d %d px %d\n", l.w().RChart1->LogicalSize().width(),
                l.w().RChart1->LogicalSize().height(), px);
    l.w().grab().toImage().save("/tmp/30a-zoom2.png");
    const QImage& wi = l.w().RChart1->WindowImage();
    std::printf("window image %d %d dpr %f\n", wi.width(), wi.height(), wi.devicePixelRatio());
    wi.save("/tmp/30a-zoom2-chart.png");
    l.w().RChart1->FullRepaint();
    l.w().RChart1->WindowImage().save("/tmp/30a-zoom2-chart-full.png");
    l.w().RChart1->XScale(1)->size();
    std::printf("scale %d %d\n", l.w().RChart1->XScale(1)->width(), l.w().RChart1->XScale(1)->height());
}
