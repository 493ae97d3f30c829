// Tick choice and label text of linear and logarithmic scales, without any drawing.

#include "chart/GridValues.h"
#include "chart/ScaleTicks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <vector>

namespace {

// Builds tick settings for a scale running from low to high. Fields not set here keep the
// TScaleTickSettings defaults, and MinTicks defaults to 3, the value most cases below use.
TScaleTickSettings range(double low, double high, int minTicks = 3) {
    TScaleTickSettings s;
    s.RangeLow = low;
    s.RangeHigh = high;
    s.MinTicks = minTicks;
    return s;
}

// Collects the values of the long ticks in the planner's order, so comparisons also check the
// direction of the scale.
std::vector<double> longValues(const std::vector<TScaleTick>& ticks) {
    std::vector<double> out;
    for (const auto& t : ticks) {
        if (t.Long) {
            out.push_back(t.Value);
        }
    }
    return out;
}

// Collects the text of every labelled tick in tick order. A labelled tick with empty text still
// adds an empty string, and the logarithmic label checks rely on that.
std::vector<std::string> labels(const std::vector<TScaleTick>& ticks) {
    std::vector<std::string> out;
    for (const auto& t : ticks) {
        if (t.Labelled) {
            out.push_back(t.Label);
        }
    }
    return out;
}

// Counts ticks that are drawn but not long. The expected counts below include short positions that
// coincide with long ticks: 0..100 at every 5 gives 21.
std::size_t shortCount(const std::vector<TScaleTick>& ticks) {
    std::size_t n = 0;
    for (const auto& t : ticks) {
        n += !t.Long && t.Drawn ? 1 : 0;
    }
    return n;
}

// The size assertion returns before the loop, so a length mismatch never reads past the shorter
// vector. Each element is compared within 1e-9, and its index is streamed on failure.
void expectValues(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], want[i], 1e-9) << i;
    }
}

} // namespace

// Each case gives the expected first long tick, the distance between long ticks, and the number of
// short intervals per long interval. For 0..100 with MinTicks 3, the distance is 20 with 4 short
// intervals, which puts a short tick every 5.
TEST(LinearTicks, SpacingFollowsOneTwoFive) {
    struct Case {
        double low, high;
        int minTicks;
        double first, distance;
        int shorts;
    };
    // The reversed range 100..0 keeps its direction through a negative distance. For -7..7 the
    // first tick is -6, the first multiple of 2 inside the range. For 0.5..10.5 with MinTicks 0
    // the first tick is 1.
    for (const Case c : {Case{0, 100, 3, 0, 20, 4}, Case{0, 1, 3, 0, 0.2, 4},
                         Case{0, 20, 3, 0, 5, 5}, Case{0, 10, 3, 0, 2, 4},
                         Case{100, 0, 3, 100, -20, 4}, Case{-7, 7, 3, -6, 2, 4},
                         Case{0, 1000, 10, 0, 100, 5}, Case{0.5, 10.5, 0, 1, 1, 5}}) {
        const TLinearTickSpacing t = LinearTickSpacing(c.low, c.high, c.minTicks);
        EXPECT_NEAR(t.First, c.first, 1e-12) << c.low << ".." << c.high;
        EXPECT_NEAR(t.Distance, c.distance, 1e-12) << c.low << ".." << c.high;
        EXPECT_EQ(t.ShortIntervals, c.shorts) << c.low << ".." << c.high;
    }
    // Equal ends yield a zero distance, with the first tick at the shared value.
    const TLinearTickSpacing flat = LinearTickSpacing(5, 5, 3);
    EXPECT_EQ(flat.Distance, 0.0);
    EXPECT_EQ(flat.First, 5.0);
}

TEST(LinearTicks, TheExamplesOfTheScale) {
    auto t = PlanLinearTicks(range(0, 100));
    expectValues(longValues(t), {0, 20, 40, 60, 80, 100});
    EXPECT_EQ(labels(t), (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));
    EXPECT_EQ(shortCount(t), 21u); // every 5 from 0 to 100

    // Over 0..1 the labels carry two decimals; over 0..100 they carry none.
    t = PlanLinearTicks(range(0, 1));
    EXPECT_EQ(labels(t), (std::vector<std::string>{"0.00", "0.20", "0.40", "0.60", "0.80",
                                                   "1.00"}));

    // With DecPlaces 0, the step of 5 chosen for 0..20 gives whole-number labels.
    auto s = range(0, 20);
    s.DecPlaces = 0;
    t = PlanLinearTicks(s);
    EXPECT_EQ(labels(t), (std::vector<std::string>{"0", "5", "10", "15", "20"}));

    // With MinTicks 0, each integer gets a long tick. For 0..10 there are 5 short intervals per
    // unit, so there are 51 short ticks at every 0.2. For 0..11 there is one short interval, so
    // its 12 short ticks fall exactly on the long ones.
    t = PlanLinearTicks(range(0, 10, 0));
    EXPECT_EQ(longValues(t).size(), 11u);
    EXPECT_EQ(shortCount(t), 51u); // 5 short intervals per integer
    t = PlanLinearTicks(range(0, 11, 0));
    EXPECT_EQ(longValues(t).size(), 12u);
    EXPECT_EQ(shortCount(t), 12u); // one short interval: only at the long ticks

    t = PlanLinearTicks(range(100, 0));
    expectValues(longValues(t), {100, 80, 60, 40, 20, 0});

    // Over 0..2000000 the labels switch to exponent form. The zero tick is written as "0.0", and
    // positive values get a leading space where a sign would stand.
    t = PlanLinearTicks(range(0, 2000000));
    const auto l = labels(t);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.front(), "0.0");
    EXPECT_EQ(l[1], " 5.0E+05");
}

// With short ticks on, only the short ticks are listed. Turning them off lists the long ticks
// instead and draws no short ones.
TEST(LinearTicks, ShortTicksCoverTheListOtherwiseLongTicksDo) {
    auto s = range(0, 100);
    auto t = PlanLinearTicks(s);
    for (const auto& tick : t) {
        EXPECT_EQ(tick.Listed, !tick.Long);
    }
    s.ShortTicks = false;
    t = PlanLinearTicks(s);
    EXPECT_EQ(shortCount(t), 0u);
    for (const auto& tick : t) {
        EXPECT_TRUE(tick.Long && tick.Listed);
    }
    // ftNoFigs leaves every tick unlabelled.
    s.LabelType = ftNoFigs;
    for (const auto& tick : PlanLinearTicks(s)) {
        EXPECT_FALSE(tick.Labelled);
    }
}

TEST(LinearTicks, DegenerateRangesEndPromptly) {
    // The wall-clock bound at the end catches any plan that loops far too long.
    const auto start = std::chrono::steady_clock::now();
    // Ticks at every integer of 0..1e12 would never finish: spaced as for MinTicks 10.
    auto t = PlanLinearTicks(range(0, 1e12, 0));
    EXPECT_LE(t.size(), 100u);
    EXPECT_GE(longValues(t).size(), 10u);
    // Reversed with MinTicks 0: runs downward to the end instead of upward for ever.
    t = PlanLinearTicks(range(10, 0, 0));
    expectValues(longValues(t), {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    // A step far below the values' precision, NaN and equal ends.
    EXPECT_LE(PlanLinearTicks(range(1e20, 1e20 + 1e5)).size(),
              static_cast<std::size_t>(2 * MaxTicksPerPaint));
    // A NaN end, equal ends and an infinite end each give no ticks at all.
    EXPECT_TRUE(PlanLinearTicks(range(NAN, 1)).empty());
    EXPECT_TRUE(PlanLinearTicks(range(1, 1)).empty());
    EXPECT_TRUE(PlanLinearTicks(range(0, INFINITY)).empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(LinearTicks, RangesAFewRoundingStepsWideNeverRepeatAValue) {
    // Among the long ticks, and among the short ones, no value comes twice; each set rises
    // (or falls) with the range.
    const auto expectDistinct = [](const std::vector<TScaleTick>& ticks, const std::string& what) {
        // Long and short ticks are checked as separate sets, because a short tick may share its
        // value with a long one.
        for (const bool isLong : {true, false}) {
            std::vector<double> v;
            for (const auto& t : ticks) {
                if (t.Long == isLong) {
                    v.push_back(t.Value);
                }
            }
            const std::set<double> distinct(v.begin(), v.end());
            EXPECT_EQ(distinct.size(), v.size()) << what << (isLong ? " long" : " short");
        }
    };
    // The two ends lie only a few representable doubles apart near 4.16e9. The labels come from
    // user text. At most 4 ticks may result, with at least one long tick.
    auto s = range(4156442291.656814, 4156442291.6568146, 8);
    s.DecPlaces = 2;
    s.LabelType = ftUserText;
    s.UserTickText = "dd||||dd";
    const auto ticks = PlanLinearTicks(s);
    expectDistinct(ticks, "the one-step range");
    EXPECT_LE(ticks.size(), 4u);
    EXPECT_FALSE(longValues(ticks).empty());

    // Sweeps ranges 1 to 6 representable doubles wide, above each starting value. Each range is
    // tried with several MinTicks, in both directions, with and without short ticks.
    for (const double at : {1.0, 1e3, 4156442291.656814, 1e12, 1e15, -4e9, 1e300}) {
        for (int steps = 1; steps <= 6; ++steps) {
            double high = at;
            for (int i = 0; i < steps; ++i) {
                // nextafter toward infinity moves to the next representable double, so high ends
                // up exactly steps doubles above at.
                high = std::nextafter(high, INFINITY);
            }
            for (const int m : {0, 2, 3, 8, 10}) {
                for (const bool reversed : {false, true}) {
                    auto r = reversed ? range(high, at, m) : range(at, high, m);
                    r.DecPlaces = 2;
                    const std::string what = std::to_string(at) + " +" + std::to_string(steps) +
                                             " m" + std::to_string(m) + (reversed ? " rev" : "");
                    expectDistinct(PlanLinearTicks(r), what);
                    r.ShortTicks = false;
                    expectDistinct(PlanLinearTicks(r), what + " no shorts");
                }
            }
        }
    }
    // Ordinary ranges keep every tick.
    EXPECT_EQ(longValues(PlanLinearTicks(range(0, 100, 3))).size(), 6u);
    EXPECT_EQ(shortCount(PlanLinearTicks(range(0, 100, 3))), 21u);
}

TEST(GridValues, LogarithmicOneTwoFiveStartsAtTheSmallestNotBelowTheMantissa) {
    const auto expectGrid = [](double low, double high, double grid,
                               const std::vector<double>& want) {
        // GridValues is called with the logarithmic flag on and an empty tick list.
        const auto got = GridValues(low, high, grid, true, {});
        ASSERT_EQ(got.size(), want.size()) << low << ".." << high;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i], want[i]) << low << ".." << high << " #" << i;
        }
    };
    // Grid -2 gives the 1, 2, 5 multiples of each decade. The list begins at the smallest such
    // multiple not below the low end's mantissa, and the high end itself is left out. So 3..100
    // starts at 5 and ends at 50, and 1..100 starts at 2, not at 1.
    expectGrid(2, 100, -2, {2, 5, 10, 20, 50});
    expectGrid(5, 100, -2, {5, 10, 20, 50});
    expectGrid(1, 100, -2, {2, 5, 10, 20, 50});
    expectGrid(3, 100, -2, {5, 10, 20, 50});
    expectGrid(6, 100, -2, {10, 20, 50});
    expectGrid(0.02, 1, -2, {0.02, 0.05, 0.1, 0.2, 0.5});
    expectGrid(500, 10000, -2, {500, 1000, 2000, 5000});
    // The mantissa is rounded first: 2.4 counts as 2.
    expectGrid(2.4, 100, -2, {2, 5, 10, 20, 50});
    // The other decade grids are unchanged.
    expectGrid(5, 100, -1, {10});
    expectGrid(5, 10, -3, {5, 6, 7, 8, 9});
}

TEST(TickLabels, DecimalsNotationAndCuts) {
    // A negative first argument (-2 or -3 here) lets the range choose the decimals: 100 gives 0,
    // 20 gives 1, 1 gives 2 and 0.001 gives 5. Ranges of 1e-4 or 1e6 give -1, the exponent form. A
    // positive request such as 7 is returned unchanged.
    EXPECT_EQ(EffectiveDecimals(-2, 0, 100), 0);
    EXPECT_EQ(EffectiveDecimals(-3, 0, 1), 2);
    EXPECT_EQ(EffectiveDecimals(-2, 0, 20), 1);
    EXPECT_EQ(EffectiveDecimals(-2, 0, 0.001), 5);
    EXPECT_EQ(EffectiveDecimals(-2, 0, 0.0001), -1);
    EXPECT_EQ(EffectiveDecimals(-2, 0, 1e6), -1);
    EXPECT_EQ(EffectiveDecimals(7, 0, 1e6), 7);

    // With -1, the number is written in exponent form with one decimal and a sign place, using a
    // space for positive values. Rounding can carry into the exponent, so 9.96e3 becomes 1.0E+04.
    // Both 1e100 and 1e-100 come out as asterisks.
    EXPECT_EQ(FormatScaleNumber(1500, -1), " 1.5E+03");
    EXPECT_EQ(FormatScaleNumber(-0.00025, -1), "-2.5E-04");
    EXPECT_EQ(FormatScaleNumber(9.96e3, -1), " 1.0E+04");
    EXPECT_EQ(FormatScaleNumber(1e100, -1), "*********");
    EXPECT_EQ(FormatScaleNumber(1e-100, -1), "*********");
    EXPECT_EQ(FormatScaleNumber(-3.14159, 2), "-3.14");
    // Asked for 0 decimals, 2.5 is written as "2".
    EXPECT_EQ(FormatScaleNumber(2.5, 0), "2");

    // The tick at zero, within a part in 1e14 of the range.
    EXPECT_EQ(LinearTickLabel(1e-17, 0, 1, 2, -2), "0.00");
    EXPECT_EQ(LinearTickLabel(1e-9, 0, 1e6, -1, -2), "0.0");
    EXPECT_EQ(LinearTickLabel(1e-9, 0, 1e6, 0, 0), "0");
    EXPECT_EQ(LinearTickLabel(123456789.125, 0, 1e9, 3, 3), "123456789.125");
    EXPECT_EQ(LinearTickLabel(1234567890123.5, 0, 1e13, 2, 2), "1234567890123.");
    // DecPlaces 0 writes whole numbers only.
    EXPECT_EQ(LinearTickLabel(2.5, 0, 10, 0, 0), "");
    EXPECT_EQ(LinearTickLabel(3.0000001, 0, 10, 0, 0), "3");
}

TEST(TickLabels, UserTextsAndInscripts) {
    // Items are counted from 1. An index past the end gives the last item, while an empty item or
    // an empty list gives empty text.
    EXPECT_EQ(UserTickItem("a|b", 1), "a");
    EXPECT_EQ(UserTickItem("a|b", 2), "b");
    EXPECT_EQ(UserTickItem("a|b", 4), "b");
    EXPECT_EQ(UserTickItem("a||c", 2), "");
    EXPECT_EQ(UserTickItem("", 3), "");
    // Only the first & is replaced by the label. Without an &, the label is appended to the
    // inscript.
    EXPECT_EQ(ApplyInscript("& kg", "20"), "20 kg");
    EXPECT_EQ(ApplyInscript("x=", "20"), "x=20");
    EXPECT_EQ(ApplyInscript("[&]&", "7"), "[7]&");

    auto s = range(0, 30, 3); // long ticks 0, 10, 20, 30
    s.LabelType = ftUserText;
    s.UserTickText = "a|b";
    // The four long ticks take items 1 and 2, then the last item repeats.
    EXPECT_EQ(labels(PlanLinearTicks(s)), (std::vector<std::string>{"a", "b", "b", "b"}));
    s.LabelType = ftNum;
    s.ScaleInscript = "& kg";
    // The inscript also wraps numeric labels, and the third long tick is 20.
    EXPECT_EQ(labels(PlanLinearTicks(s))[2], "20.0 kg"); // one decimal over 0..30
}

TEST(LogTicks, DecadesMultiplesAndExponentLabels) {
    // With MinTicks 3 across three decades, only the decades become long ticks.
    auto s = range(1, 1000, 3);
    s.Logarithmic = true;
    auto t = PlanLogTicks(s);
    expectValues(longValues(t), {1, 10, 100, 1000});
    EXPECT_EQ(labels(t), (std::vector<std::string>{"1", "10", "100", "1000"}));

    // MinTicks 4 makes the 2 and 5 multiples long as well, leaving 3, 4, 6, 7, 8 and 9 as short
    // ticks in each decade. Every tick is listed.
    s.MinTicks = 4;
    t = PlanLogTicks(s);
    expectValues(longValues(t), {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000});
    EXPECT_EQ(shortCount(t), 18u); // 3, 4, 6, 7, 8, 9 in three decades
    for (const auto& tick : t) {
        EXPECT_TRUE(tick.Listed);
    }

    // DecPlaces -3 labels each decade by its exponent and gives the 2 and 5 ticks empty labels.
    s.DecPlaces = -3;
    EXPECT_EQ(labels(PlanLogTicks(s)),
              (std::vector<std::string>{"0", "", "", "1", "", "", "2", "", "", "3"}));

    s = range(0.01, 10, 3);
    s.Logarithmic = true;
    EXPECT_EQ(labels(PlanLogTicks(s)), (std::vector<std::string>{"0.01", "0.1", "1", "10"}));

    // Without short ticks, only the long ticks are drawn and listed.
    s.ShortTicks = false;
    s.MinTicks = 10;
    for (const auto& tick : PlanLogTicks(s)) {
        EXPECT_EQ(tick.Drawn, tick.Long);
        EXPECT_EQ(tick.Listed, tick.Long);
    }
}

TEST(LogTicks, LessThanADecadeOrNoLogarithmIsLinear) {
    // A range under one decade, or one starting at zero, gets the same long ticks as the linear
    // plan.
    auto s = range(2, 9, 3);
    s.Logarithmic = true;
    EXPECT_EQ(longValues(PlanLogTicks(s)), longValues(PlanLinearTicks(range(2, 9, 3))));
    s = range(0, 100, 3);
    s.Logarithmic = true;
    EXPECT_EQ(longValues(PlanLogTicks(s)), longValues(PlanLinearTicks(range(0, 100, 3))));
    // From 1e-300 to 1e300, each decade gets one long tick, 601 in all.
    s = range(1e-300, 1e300, 3);
    s.Logarithmic = true;
    EXPECT_EQ(longValues(PlanLogTicks(s)).size(), 601u);
}

TEST(GridValues, StepsTicksAndDecades) {
    // A positive step gives the multiples of the step from the low end upward and leaves out the
    // high end. So 0..25 stops at 20, and -3.5..20 with step 20 gives only 0.
    EXPECT_EQ(GridValues(0, 25, 5, false, {}), (std::vector<double>{0, 5, 10, 15, 20}));
    EXPECT_EQ(GridValues(-3.5, 20, 20, false, {}), (std::vector<double>{0}));
    // Grid 0 takes its values from the given tick list, here ending at 8 while the list ends at
    // 10.
    EXPECT_EQ(GridValues(0, 10, 0, false, {0, 2, 4, 6, 8, 10}),
              (std::vector<double>{0, 2, 4, 6, 8}));
    EXPECT_EQ(GridValues(1, 1000, -1, true, {}), (std::vector<double>{1, 10, 100}));
    const auto two5 = GridValues(1, 100, -2, true, {});
    ASSERT_EQ(two5.size(), 5u); // 2, 5, 10, 20, 50: the first is the 2x of the decade
    EXPECT_DOUBLE_EQ(two5[1], 5);
    EXPECT_DOUBLE_EQ(two5[3], 20);
    EXPECT_EQ(GridValues(1, 10, -3, true, {}).size(), 9u);
    // A step of 1e-9 over 0..1e9 yields 1000 values.
    EXPECT_EQ(GridValues(0, 1e9, 1e-9, false, {}).size(), 1000u);
    // A step of 1 near 1e20 leaves the value unchanged, so only one value results.
    EXPECT_EQ(GridValues(1e20, 1e21, 1, false, {}).size(), 1u); // a step that cannot move
}

// One function writes a number scale's labels: the value and the settings to the text.
TEST(ScaleTicks, OneFunctionWritesEveryNumberScalesLabel) {
    // TickLabelText takes the value, the settings and a place that gives the range, decimals, tick
    // ordinal and logarithmic details. The inscript is applied to the numeric text.
    TScaleTickSettings s;
    s.DecPlaces = 2;
    s.ScaleInscript = "& kg";
    EXPECT_EQ(TickLabelText(1.5, s, {.Low = 0, .High = 10, .Decimals = 2, .Ordinal = 1}),
              "1.50 kg");
    s.LabelType = ftUserText;
    s.UserTickText = "low|high";
    // With user text, the ordinal picks the item, so ordinal 2 gives "high".
    EXPECT_EQ(TickLabelText(1.5, s, {.Low = 0, .High = 10, .Decimals = 2, .Ordinal = 2}),
              "high");
    s.LabelType = ftNum;
    s.ScaleInscript.clear();
    const TTickLabelPlace decade{.Low = 1,
                                 .High = 1e6,
                                 .Decimals = -3,
                                 .Ordinal = 4,
                                 .Logarithmic = true,
                                 .Decade = true,
                                 .Exponent = 3};
    // On a logarithmic decade with decimals -3, the label is the exponent.
    EXPECT_EQ(TickLabelText(1000, s, decade), "3");
    // The planned ticks carry the same texts.
    s.RangeLow = 0;
    s.RangeHigh = 10;
    s.ScaleInscript = "& kg";
    // Over 0..10, every non-empty label from PlanScaleTicks must carry the inscript's " kg".
    for (const TScaleTick& t : PlanScaleTicks(s)) {
        if (t.Labelled && !t.Label.empty()) {
            EXPECT_NE(t.Label.find(" kg"), std::string::npos) << t.Label;
        }
    }
}
