// The sample model: ranks of the median and trimmed mean, the mode's tie rule, class
// boundaries, strict range updates, picking and dragging. Samples from a fixed seed are
// compared with expected_values.py in tests/numerics.

#include "numerics/TabulatedDistribution.h"
#include "numerics/Uniform.h"
#include "simulation/LessonScript.h"
#include "simulation/Population.h"
#include "simulation/MeasureInfo.h"
#include "simulation/SampleModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Draws the given values in order, then repeats the last one.
TSampleModel::TDrawValue drawFrom(std::vector<double> values) {
    auto next = std::make_shared<std::size_t>(0);
    return [values = std::move(values), next] {
        const std::size_t i = std::min(*next, values.size() - 1);
        ++*next;
        return values[i];
    };
}

int sumOfCounts(const TSampleModel& m) {
    int sum = 0;
    for (int c = 0; c < TSampleModel::ClassCount; ++c) {
        sum += m.ClassCounts(c);
    }
    return sum;
}

// n values 1..n, as NewRun then MoreData would grow them, with n one of 30, 50, 70, 90.
TSampleModel grownModel(int n) {
    std::vector<double> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        v[static_cast<std::size_t>(i)] = ((i * 11) % n) + 1; // 11 is prime to 30, 50, 70, 90
    }
    TSampleModel m;
    const auto draw = drawFrom(v);
    m.NewRun(draw);
    while (m.SampleCount() < n) {
        m.MoreData(draw);
    }
    return m;
}

} // namespace

TEST(SampleModel, TheMeasureTableStandsInTheStripChartsOrderFromTheBottom) {
    ASSERT_EQ(MeasureTable.size(), 4u);
    const std::array<TMeasure, 4> bottomUp{msMean, msTrimmedMean, msMedian, msMode};
    const std::array<std::string, 4> captions{"Mean", "Trimmed Mean", "Median", "Mode"};
    const std::array<std::string, 4> csv{"mean", "trimmed_mean", "median", "mode"};
    const TSampleModel m = grownModel(30);
    for (std::size_t i = 0; i < MeasureTable.size(); ++i) {
        EXPECT_EQ(MeasureTable[i].Id, bottomUp[i]);
        EXPECT_EQ(MeasureTable[i].CaptionKey, captions[i]);
        EXPECT_EQ(MeasureTable[i].CsvName, csv[i]);
        EXPECT_EQ(&MeasureInfo(bottomUp[i]), &MeasureTable[i]);
    }
    EXPECT_EQ(m.Value(msMean), m.MeanValue());
    EXPECT_EQ(m.Value(msTrimmedMean), m.TrimmedMeanValue());
    EXPECT_EQ(m.Value(msMedian), m.MedianValue());
    EXPECT_EQ(m.Value(msMode), m.ModeValue());
}

TEST(SampleModel, StartsEmpty) {
    TSampleModel m;
    EXPECT_EQ(m.SampleCount(), 0);
    EXPECT_EQ(m.SelectedSample(), 0);
    EXPECT_EQ(m.MeanValue(), 0.0);
    m.CalcMeasures(); // before any run: no division by zero, no out-of-range rank
    EXPECT_EQ(m.MedianValue(), 0.0);
}

TEST(SampleModel, MedianAndTrimmedRanksForEveryCount) {
    struct Row {
        int n, median, lo, hi;
    };
    for (const Row r : {Row{30, 15, 3, 27}, Row{50, 25, 5, 45}, Row{70, 35, 7, 63},
                        Row{90, 45, 9, 81}}) {
        const TSampleModel m = grownModel(r.n);
        ASSERT_EQ(m.SampleCount(), r.n);
        // The rank functions that the window's texts use give the same ranks.
        EXPECT_EQ(TSampleModel::MedianRank(r.n), r.median);
        EXPECT_EQ(TSampleModel::TrimmedRanks(r.n).First, r.lo);
        EXPECT_EQ(TSampleModel::TrimmedRanks(r.n).Last, r.hi);
        // With the values 1..n the value of rank k is k.
        EXPECT_EQ(m.MedianValue(), r.median) << r.n;
        double sum = 0;
        for (int k = r.lo; k <= r.hi; ++k) {
            sum += k;
        }
        EXPECT_EQ(m.TrimmedMeanValue(), sum / (r.hi - r.lo + 1)) << r.n;
        EXPECT_EQ(m.MeanValue(), (r.n + 1) / 2.0) << r.n;
        EXPECT_EQ(sumOfCounts(m), r.n);
        // The store order is kept: computing never sorts the sample itself.
        EXPECT_EQ(m.SampleData(2), 12.0);
    }
}

TEST(SampleModel, ModeGoesToTheClassThatReachedTheTopCountFirst) {
    // Store order 4, 7, 7, 4, then one value in each other class and two more in classes
    // 10 and 11: classes 4, 7, 10 and 11 all end with 2, and class 7 got there first.
    std::vector<double> v{4.2, 7.1, 7.9, 4.8};
    for (int c = 0; c < 26; ++c) {
        if (c != 4 && c != 7) {
            v.push_back(c + 0.25);
        }
    }
    v.push_back(10.75);
    v.push_back(11.75);
    ASSERT_EQ(v.size(), 30u);
    TSampleModel m;
    m.NewRun(drawFrom(v));
    EXPECT_EQ(m.ClassCounts(4), 2);
    EXPECT_EQ(m.ClassCounts(7), 2);
    EXPECT_EQ(m.ModeValue(), 7.5);

    // A later class that overtakes wins; the lowest class of a tie is not preferred.
    m.SetSampleData(30, 4.5);
    m.CalcMeasures();
    EXPECT_EQ(m.ModeValue(), 4.5);
    m.SetSampleData(30, 0.5);
    m.SetSampleData(29, 0.75);
    m.CalcMeasures(); // class 0 reaches 3 at the next to last position
    EXPECT_EQ(m.ClassCounts(0), 3);
    EXPECT_EQ(m.ModeValue(), 0.5);
}

TEST(SampleModel, ClassBoundariesAndValuesOutsideTheHistogram) {
    std::vector<double> v(30, 12.5);
    v[0] = 8.0;
    v[1] = 7.999;
    v[2] = 25.0;
    v[3] = 26.0;
    v[4] = -0.5;
    v[5] = NAN;
    TSampleModel m;
    m.NewRun(drawFrom(v));
    EXPECT_EQ(m.ClassCounts(8), 1);
    EXPECT_EQ(m.ClassCounts(7), 1);
    // 25.0 is class 25; 26.0 joins it; -0.5 and NaN are kept in class 0.
    EXPECT_EQ(m.ClassCounts(25), 2);
    EXPECT_EQ(m.ClassCounts(0), 2);
    EXPECT_EQ(m.ClassCounts(-1), 0);
    EXPECT_EQ(m.ClassCounts(26), 0);
    EXPECT_EQ(sumOfCounts(m), 30);
    EXPECT_EQ(m.ModeValue(), 12.5);
}

TEST(SampleModel, RangesResetOnNewDataAndWidenOnlyOnStrictChange) {
    UniformSeed = 20261209;
    TTabulatedDistribution d;
    TPopulation::Configure(d, pkNormal);
    const auto draw = [&d] { return d.RandomValue(); };
    TSampleModel m;
    m.NewRun(draw);
    EXPECT_EQ(m.MeanValue(), 8.665249791771794);
    EXPECT_EQ(m.TrimmedMeanValue(), 8.618026065592467);
    EXPECT_EQ(m.MedianValue(), 8.166325090797619);
    EXPECT_EQ(m.ModeValue(), 6.5);
    m.MoreData(draw);
    m.MoreData(draw);
    m.MoreData(draw);
    EXPECT_EQ(m.SampleCount(), 90);
    EXPECT_EQ(m.MeanValue(), 8.739434181310962);
    EXPECT_EQ(m.TrimmedMeanValue(), 8.703786012310381);
    EXPECT_EQ(m.MedianValue(), 8.611345069054515);
    EXPECT_EQ(m.ModeValue(), 8.5);
    for (const TMeasureInfo& k : MeasureTable) {
        EXPECT_EQ(m.MeasureRange(k.Id).Min, m.Value(k.Id));
        EXPECT_EQ(m.MeasureRange(k.Id).Max, m.Value(k.Id));
    }
    // The store is full: a fourth "More Data" changes nothing.
    const double last = m.SampleData(90);
    m.MoreData(draw);
    EXPECT_EQ(m.SampleCount(), 90);
    EXPECT_EQ(m.SampleData(90), last);
    EXPECT_EQ(m.SampleData(91), 0.0);

    m.CalcMeasures();
    for (const TMeasureInfo& k : MeasureTable) {
        EXPECT_EQ(m.MeasureRange(k.Id).Min, m.MeasureRange(k.Id).Max);
    }
    m.ResetRanges();
    EXPECT_EQ(m.MeasureRange(msMode).Min, 1000000.0);
    EXPECT_EQ(m.MeasureRange(msMode).Max, -1000000.0);
}

TEST(SampleModel, PickingPrefersTheLaterOfEqualValues) {
    TSampleModel m = grownModel(30);
    m.SetSampleData(4, 9.5);
    m.SetSampleData(17, 9.5);
    m.PickSample(9.5);
    EXPECT_EQ(m.SelectedSample(), 17);
    m.PickSample(9.5000001);
    EXPECT_EQ(m.SelectedSample(), 0);
    m.SelectSample(31);
    EXPECT_EQ(m.SelectedSample(), 0);
    m.MoveSelected(3.0); // nothing selected: nothing moves
    EXPECT_EQ(m.SampleData(17), 9.5);
    m.SelectSample(30);
    EXPECT_EQ(m.SelectedSample(), 30);
    m.ReleaseSelected();
    EXPECT_EQ(m.SelectedSample(), 0);
}

TEST(SampleModel, DragWidensTheMeanByTheMoveOverTheCount) {
    std::vector<double> v(30);
    for (int i = 0; i < 30; ++i) {
        v[static_cast<std::size_t>(i)] = 6.0 + (i % 5) * 0.5;
    }
    v[9] = 5.0;
    TSampleModel m;
    m.NewRun(drawFrom(v));
    const double mean0 = m.MeanValue();
    m.PickSample(5.0);
    ASSERT_EQ(m.SelectedSample(), 10);
    for (double x = 5.0; x <= 19.0; x += 0.5) {
        m.MoveSelected(x);
    }
    for (double x = 19.0; x >= 5.0; x -= 0.5) {
        m.MoveSelected(x);
    }
    m.ReleaseSelected();
    EXPECT_NEAR(m.MeanValue(), mean0, 1e-12);
    const TMeasureRange r = m.MeasureRange(msMean);
    EXPECT_NEAR(r.Max - r.Min, 14.0 / 30.0, 1e-12);
    EXPECT_LE(r.Min, m.MeanValue());
    EXPECT_GE(r.Max, m.MeanValue());
    // The ranges keep their width after the release; the moved value is back home.
    EXPECT_EQ(m.SampleData(10), 5.0);
}

namespace {

// The trimmed mean as the program computed it before it had a share: ranks n x 0.1 and
// n x 0.9 formed in extended precision, rounded halves to even, summed in rank order.
TRankSpan oldTrimmedRanks(std::int32_t n) {
    const long double count = n;
    return {std::max(static_cast<std::int32_t>(std::nearbyint(count * 0.1L)), 1),
            std::min(static_cast<std::int32_t>(std::nearbyint(count * 0.9L)), n)};
}

// The sample's values in ascending order.
std::vector<double> sorted(const TSampleModel& m) {
    std::vector<double> v;
    for (std::int32_t p = 1; p <= m.SampleCount(); ++p)
        v.push_back(m.SampleData(p));
    std::sort(v.begin(), v.end());
    return v;
}

double meanOfRanks(const std::vector<double>& ascending, TRankSpan r) {
    double sum = 0.0;
    for (std::int32_t k = r.First; k <= r.Last; ++k)
        sum += ascending.at(static_cast<std::size_t>(k - 1));
    return sum / (r.Last - r.First + 1);
}

// Samples of every size the lesson meets: drawn ones grown to 30, 50, 70, 90, and loaded
// ones of odd and even sizes from the smallest a teacher may load.
std::vector<TSampleModel> lessonSamples() {
    std::vector<TSampleModel> samples;
    UniformSeed = 2718;
    TTabulatedDistribution generator;
    TPopulation::Configure(generator, pkRightSkewed);
    const auto draw = [&generator] { return generator.RandomValue(); };
    TSampleModel m;
    m.NewRun(draw);
    samples.push_back(m);
    while (m.SampleCount() < TSampleModel::MaxSampleCount) {
        m.MoreData(draw);
        samples.push_back(m);
    }
    for (const int n : {10, 11, 13, 15, 29, 31, 33, 45, 51, 77, 89}) {
        std::vector<double> values;
        for (int i = 0; i < n; ++i)
            values.push_back(draw());
        TSampleModel loaded;
        loaded.SetSample(values);
        samples.push_back(loaded);
    }
    return samples;
}

} // namespace

TEST(TrimShare, RanksRoundHalvesToEvenAndFiftyPercentIsTheMedian) {
    struct Row {
        int n, percent, lo, hi;
    };
    // 30 values: 1.5, 4.5, 7.5 and 13.5 are halves and go to the even rank.
    for (const Row r :
         {Row{30, 0, 1, 30}, Row{30, 5, 2, 28}, Row{30, 10, 3, 27}, Row{30, 15, 4, 26},
          Row{30, 20, 6, 24}, Row{30, 25, 8, 22}, Row{30, 45, 14, 16}, Row{30, 50, 15, 15},
          Row{10, 5, 1, 10}, Row{90, 35, 32, 58}, Row{31, 50, 16, 16}, Row{33, 50, 17, 17},
          Row{11, 50, 6, 6}, Row{50, 50, 25, 25}}) {
        const TRankSpan s = TSampleModel::TrimmedRanks(r.n, r.percent);
        EXPECT_EQ(s.First, r.lo) << r.n << " at " << r.percent << " %";
        EXPECT_EQ(s.Last, r.hi) << r.n << " at " << r.percent << " %";
    }
    // Rounding alone would give 16 for 33 values at 50 %; the median's rank is 17. Every
    // count's 50 % is the median's rank, every share keeps at least one rank.
    for (std::int32_t n = 1; n <= TSampleModel::Capacity; ++n) {
        const TRankSpan half = TSampleModel::TrimmedRanks(n, 50);
        EXPECT_EQ(half.First, TSampleModel::MedianRank(n)) << n;
        EXPECT_EQ(half.Last, TSampleModel::MedianRank(n)) << n;
        for (std::int32_t p = 0; p <= 50; p += 5) {
            const TRankSpan s = TSampleModel::TrimmedRanks(n, p);
            EXPECT_TRUE(s.First >= 1 && s.First <= s.Last && s.Last <= n) << n << " " << p;
        }
    }
    // Shares between the steps or outside 0..50 are made valid.
    EXPECT_EQ(TSampleModel::ValidTrimPercent(-20), 0);
    EXPECT_EQ(TSampleModel::ValidTrimPercent(2), 0);
    EXPECT_EQ(TSampleModel::ValidTrimPercent(3), 5);
    EXPECT_EQ(TSampleModel::ValidTrimPercent(49), 50);
    EXPECT_EQ(TSampleModel::ValidTrimPercent(1000), 50);
}

TEST(TrimShare, TenPercentIsTheOldRuleBitForBit) {
    for (std::int32_t n = 0; n <= 100000; ++n) {
        const TRankSpan now = TSampleModel::TrimmedRanks(n, 10);
        const TRankSpan old = oldTrimmedRanks(n);
        const TRankSpan byDefault = TSampleModel::TrimmedRanks(n);
        if (n >= 1) {
            ASSERT_EQ(now.First, old.First) << n;
            ASSERT_EQ(now.Last, old.Last) << n;
        }
        ASSERT_EQ(byDefault.First, now.First) << n;
        ASSERT_EQ(byDefault.Last, now.Last) << n;
    }
    for (TSampleModel m : lessonSamples()) {
        EXPECT_EQ(m.TrimPercent(), 10);
        const double byDefault = m.TrimmedMeanValue();
        EXPECT_EQ(byDefault, meanOfRanks(sorted(m), oldTrimmedRanks(m.SampleCount())))
            << m.SampleCount();
        m.SetTrimPercent(35);
        m.SetTrimPercent(10);
        EXPECT_EQ(m.TrimmedMeanValue(), byDefault) << m.SampleCount();
    }
}

TEST(TrimShare, EveryShareAgainstADirectComputation) {
    for (TSampleModel m : lessonSamples()) {
        const std::int32_t n = m.SampleCount();
        const std::vector<double> ascending = sorted(m);
        for (std::int32_t p = 0; p <= 50; p += 5) {
            m.SetTrimPercent(p);
            ASSERT_EQ(m.TrimPercent(), p);
            // n x p / 100 is a half exactly when it is one, so nearbyint rounds it as the rule.
            const auto rank = [n](int share) {
                return static_cast<std::int32_t>(std::nearbyint(n * share / 100.0));
            };
            const TRankSpan direct =
                p == 50 ? TRankSpan{(n + 1) / 2, (n + 1) / 2}
                        : TRankSpan{std::max(rank(p), 1), std::min(rank(100 - p), n)};
            EXPECT_EQ(m.TrimmedSpan().First, direct.First) << n << " at " << p;
            EXPECT_EQ(m.TrimmedSpan().Last, direct.Last) << n << " at " << p;
            // Nothing trimmed: the mean to the last bit.
            const double expected = p == 0 ? m.MeanValue() : meanOfRanks(ascending, direct);
            EXPECT_EQ(m.TrimmedMeanValue(), expected) << n << " at " << p;
            if (p == 50) {
                EXPECT_EQ(m.TrimmedMeanValue(), m.MedianValue()) << n;
            }
        }
    }
}

TEST(TrimShare, ANewShareRestartsOnlyTheTrimmedMeansBand) {
    TSampleModel m = grownModel(30);
    m.SelectSample(30);
    m.MoveSelected(24.0); // every band widens
    const TSampleModel::TRanges before = m.Ranges();
    m.SetTrimPercent(20);
    EXPECT_EQ(m.TrimmedSpan().First, 6);
    for (const TMeasure other : {msMean, msMedian, msMode}) {
        EXPECT_EQ(m.MeasureRange(other).Min, before[other].Min);
        EXPECT_EQ(m.MeasureRange(other).Max, before[other].Max);
    }
    EXPECT_EQ(m.MeasureRange(msTrimmedMean).Min, m.TrimmedMeanValue());
    EXPECT_EQ(m.MeasureRange(msTrimmedMean).Max, m.TrimmedMeanValue());
    // The share stays through new samples; a share between the steps is made valid.
    m.SetSample(std::vector<double>(15, 3.0));
    EXPECT_EQ(m.TrimPercent(), 20);
    m.SetTrimPercent(-3);
    EXPECT_EQ(m.TrimPercent(), 0);
}
