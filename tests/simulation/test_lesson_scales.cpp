// The ranges the lesson's charts take from the sample: the histogram's height past 20 and
// the presentation view's zoomed strip range.

#include "simulation/LessonScales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(LessonScales, TheHistogramGrowsToTheNextMultipleOfFiveAboveATallClassAndNeverShrinksInARun) {
    EXPECT_EQ(TLessonScales::GrownTop(0, 20.0), 20.0);
    EXPECT_EQ(TLessonScales::GrownTop(20, 20.0), 20.0); // a class of 20 still fits
    EXPECT_EQ(TLessonScales::GrownTop(21, 20.0), 25.0);
    EXPECT_EQ(TLessonScales::GrownTop(24, 20.0), 25.0);
    EXPECT_EQ(TLessonScales::GrownTop(25, 20.0), 30.0); // above the class, not on it
    EXPECT_EQ(TLessonScales::GrownTop(90, 20.0), 95.0);
    // A class that shrinks again leaves the histogram as tall as it became.
    EXPECT_EQ(TLessonScales::GrownTop(12, 25.0), 25.0);
    EXPECT_EQ(TLessonScales::GrownTop(22, 30.0), 30.0);
}

TEST(LessonScales, TheStripRangeHoldsTheMeasuresZoomedAndFollowsThemInSteps) {
    const double pad = TLessonScales::Padding;
    // Measures close together: the narrowest range, around them.
    const TStripRange narrow = TLessonScales::StripRange(7.8, 8.1);
    EXPECT_DOUBLE_EQ(narrow.High - narrow.Low, TLessonScales::MinSpan);
    EXPECT_LE(narrow.Low, 7.8 - pad);
    EXPECT_GE(narrow.High, 8.1 + pad);
    // Its ends lie on steps, so a small move of a measure keeps it as it is.
    EXPECT_DOUBLE_EQ(std::fmod(narrow.Low, TLessonScales::Step), 0.0);
    const TStripRange moved = TLessonScales::StripRange(7.85, 8.12);
    EXPECT_EQ(moved.Low, narrow.Low);
    EXPECT_EQ(moved.High, narrow.High);
    // Measures far apart: the range follows them.
    const TStripRange wide = TLessonScales::StripRange(6.9, 13.3);
    EXPECT_LE(wide.Low, 6.9 - pad);
    EXPECT_GE(wide.High, 13.3 + pad);
    EXPECT_LT(wide.High - wide.Low, 13.3 - 6.9 + 2 * TLessonScales::Step + 2 * pad);
    // At the ends of 0 to 25 it is shifted inside, not cut below its width.
    for (const auto& [low, high] : {std::pair{0.0, 0.1}, std::pair{24.9, 25.0}}) {
        const TStripRange r = TLessonScales::StripRange(low, high);
        EXPECT_GE(r.Low, 0.0);
        EXPECT_LE(r.High, 25.0);
        EXPECT_DOUBLE_EQ(r.High - r.Low, TLessonScales::MinSpan);
        EXPECT_LE(r.Low, low);
        EXPECT_GE(r.High, high);
    }
    // Reversed or broken input still gives a range within 0 to 25.
    const TStripRange reversed = TLessonScales::StripRange(9.0, 8.0);
    EXPECT_LE(reversed.Low, 8.0);
    EXPECT_GE(reversed.High, 9.0);
    const TStripRange broken =
        TLessonScales::StripRange(std::numeric_limits<double>::quiet_NaN(), 3.0);
    EXPECT_EQ(broken.Low, 0.0);
    EXPECT_EQ(broken.High, 25.0);
}
