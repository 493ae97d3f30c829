// The window's zoom arithmetic: the zoom that fills a client area, the key steps and their
// ends, and the zoom a window opens at on small and scaled screens (a screen of W x H device
// pixels at scale factor s is W/s x H/s to the program).

#include "simulation/WindowZoom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const TWindowZoom::TFrame Frame{8, 32, 8, 8};

} // namespace

TEST(WindowZoomMath, FitFillsOneSideAndKeepsProportions) {
    EXPECT_EQ(TWindowZoom::Fit(666, 538), 1.0);
    EXPECT_EQ(TWindowZoom::Fit(1332, 1076), 2.0);
    // Wider than the layout: the height decides, the extra width goes to the content.
    EXPECT_DOUBLE_EQ(TWindowZoom::Fit(1920, 1076), 2.0);
    EXPECT_DOUBLE_EQ(TWindowZoom::Fit(666, 2000), 1.0);
    // A size a window manager rounded by a pixel keeps its step (999 x 807 at a scale factor
    // of 1.5 with size increments of 2 device pixels becomes 998 x 806, 665 x 537 to Qt).
    EXPECT_EQ(TWindowZoom::Fit(665, 537), 1.0);
    EXPECT_EQ(TWindowZoom::Fit(1331, 1077), 2.0);
    EXPECT_LT(TWindowZoom::Fit(664, 537), 1.0);
    const TWindowZoom::TSize logical = TWindowZoom::Logical(1920, 1076, 2.0);
    EXPECT_EQ(logical, (TWindowZoom::TSize{960, 538}));
    // The logical size covers the area: no widget pixel is left without a logical pixel.
    for (const double z : {0.5, 0.67, 1.1, 1.5, 1.95, 3.0}) {
        const TWindowZoom::TSize s = TWindowZoom::Logical(1001, 777, z);
        EXPECT_GE(s.Width * z, 1001 - 1e-9) << z;
        EXPECT_LT((s.Width - 1) * z, 1001) << z;
        EXPECT_GE(s.Height * z, 777 - 1e-9) << z;
    }
    // Degenerate sizes and zooms give a usable answer, never a division by zero.
    EXPECT_GT(TWindowZoom::Fit(0, 0), 0.0);
    EXPECT_EQ(TWindowZoom::Logical(100, 100, 0.0), (TWindowZoom::TSize{100, 100}));
    EXPECT_EQ(TWindowZoom::Logical(100, 100, NAN), (TWindowZoom::TSize{100, 100}));
}

TEST(WindowZoomMath, StepsRunFromHalfToThreeTimes) {
    double z = 1.0;
    int steps = 0;
    for (; steps < 40 && TWindowZoom::StepUp(z) != z; ++steps)
        z = TWindowZoom::StepUp(z);
    EXPECT_EQ(z, TWindowZoom::MaxZoom);
    EXPECT_EQ(steps, 7);
    for (steps = 0; steps < 40 && TWindowZoom::StepDown(z) != z; ++steps)
        z = TWindowZoom::StepDown(z);
    EXPECT_EQ(z, TWindowZoom::MinZoom);
    EXPECT_EQ(steps, 12);
    // A zoom a resize left between two steps goes to the next one, and a zoom that is a step
    // but for rounding counts as that step.
    EXPECT_EQ(TWindowZoom::StepUp(1.3), 1.5);
    EXPECT_EQ(TWindowZoom::StepDown(1.3), 1.25);
    EXPECT_EQ(TWindowZoom::StepUp(1.4985), 1.75);
    EXPECT_EQ(TWindowZoom::StepDown(1.0015), 0.9);
    // Outside the steps (a window made very small or very large by hand).
    EXPECT_EQ(TWindowZoom::StepUp(0.3), 0.5);
    EXPECT_EQ(TWindowZoom::StepDown(0.3), 0.3);
    EXPECT_EQ(TWindowZoom::StepDown(4.0), 3.0);
}

TEST(WindowZoomMath, TheWindowOpensAtTheLargestZoomThatFitsTheScreen) {
    struct Case {
        int width, height; // device pixels
        double scale;
        double expected; // zoom at most 1
    };
    for (const Case& c :
         {Case{1920, 1080, 1, 1.0}, Case{1024, 768, 1, 1.0}, Case{800, 600, 1, 1.0},
          Case{1024, 768, 1.5, 0.0}, Case{1024, 768, 2, 0.0}, Case{800, 600, 1.5, 0.0},
          Case{800, 600, 2, 0.0}, Case{800, 600, 3, 0.0}, Case{1920, 1080, 2, 0.0}}) {
        const int w = static_cast<int>(c.width / c.scale);
        const int h = static_cast<int>(c.height / c.scale);
        const double z = TWindowZoom::Fitting(1.0, w, h, Frame);
        const TWindowZoom::TSize s = TWindowZoom::ClientSize(z);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.scale);
        EXPECT_LE(s.Width + Frame.Left + Frame.Right, w);
        EXPECT_LE(s.Height + Frame.Top + Frame.Bottom, h);
        EXPECT_LE(z, 1.0);
        if (c.expected > 0) {
            EXPECT_EQ(z, c.expected);
        }
        // The largest that fits: a pixel more of height or width would not.
        const TWindowZoom::TSize more = TWindowZoom::ClientSize(z + 2.0 / TWindowZoom::BaseWidth);
        if (z < 1.0) {
            EXPECT_TRUE(more.Width + Frame.Left + Frame.Right > w ||
                        more.Height + Frame.Top + Frame.Bottom > h);
        }
    }
    // At scale 3 on 800 x 600 the window opens below the keys' lowest zoom.
    EXPECT_LT(TWindowZoom::Fitting(1.0, 266, 200, Frame), TWindowZoom::MinZoom);
    // No room at all: the lowest zoom, not a negative or zero one.
    EXPECT_EQ(TWindowZoom::Fitting(1.0, 10, 10, Frame), TWindowZoom::MinZoom);
}
