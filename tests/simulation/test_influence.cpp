// The influence curves and the breakdown series against the measures recomputed directly from
// a sorted copy of each sample they stand for (at 30 and 90 drawn values and a loaded odd
// count), and the places a curve is computed at.

#include "numerics/TabulatedDistribution.h"
#include "numerics/Uniform.h"
#include "simulation/Breakdown.h"
#include "simulation/Influence.h"
#include "simulation/Lesson.h"
#include "simulation/LessonScript.h"

#include "SampleValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// The four measures of values in store order, in TMeasure order, written out directly.
std::array<double, 4> directMeasures(const std::vector<double>& values) {
    const auto n = static_cast<std::int32_t>(values.size());
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
    const double median = sorted[static_cast<std::size_t>((n + 1) / 2 - 1)];
    // Ranks n x 0.1 to n x 0.9, halves to even.
    const auto lo = std::max(1, static_cast<int>(std::nearbyint(n * 0.1L)));
    const auto hi = std::min(n, static_cast<int>(std::nearbyint(n * 0.9L)));
    double trimmed = 0.0;
    for (int r = lo; r <= hi; ++r)
        trimmed += sorted[static_cast<std::size_t>(r - 1)];
    trimmed /= hi - lo + 1;
    // The tallest class; of equally tall ones, the one whose last counted value came first.
    std::array<int, 26> counts{};
    for (double v : values)
        ++counts[static_cast<std::size_t>(std::clamp(static_cast<int>(std::floor(v)), 0, 25))];
    const int top = *std::max_element(counts.begin(), counts.end());
    std::array<int, 26> seen{};
    double mode = 0.0;
    for (double v : values) {
        const auto c = static_cast<std::size_t>(std::clamp(static_cast<int>(std::floor(v)), 0, 25));
        if (++seen[c] == top && counts[c] == top) {
            mode = static_cast<double>(c) + 0.5;
            break;
        }
    }
    return {mean, trimmed, median, mode};
}

void expectMeasures(const std::vector<double>& values, const std::array<double, 4>& got,
                    const char* where, double at) {
    const std::array<double, 4> want = directMeasures(values);
    for (std::size_t m = 0; m < want.size(); ++m)
        EXPECT_NEAR(got[m], want[m], 1e-12) << where << " at " << at << ", measure " << m;
}

TSampleModel drawn(std::uint32_t seed, std::int32_t count) {
    UniformSeed = seed;
    TTabulatedDistribution generator;
    TLesson lesson(generator);
    lesson.NewRun();
    lesson.GrowTo(count);
    return lesson.Model();
}

TSampleModel loadedOdd() {
    // 45 values with ties and a cluster: an odd count with a true middle value.
    std::vector<double> values;
    for (int i = 0; i < 45; ++i)
        values.push_back(std::fmod(i * 7.3, 19.0) + (i % 5 == 0 ? 0.0 : 0.25));
    TSampleModel m;
    m.SetSample(values);
    return m;
}

class MeasuresOfSamples : public ::testing::TestWithParam<int> {
protected:
    TSampleModel model() const {
        switch (GetParam()) {
        case 30:
            return drawn(1234, 30);
        case 90:
            return drawn(7, 90);
        default:
            return loadedOdd();
        }
    }
};

TEST_P(MeasuresOfSamples, InfluenceCurvesAreTheMeasuresWithTheValueAtEachPlace) {
    const TSampleModel m = model();
    const std::vector<double> base = SampleValues(m);
    for (std::int32_t position : {1, m.SampleCount() / 2, m.SampleCount()}) {
        const TInfluenceCurves c = TInfluence::Compute(m, position);
        ASSERT_EQ(c.X.size(), 501u);
        EXPECT_EQ(c.X.front(), 0.0);
        EXPECT_EQ(c.X.back(), 25.0);
        for (std::size_t i = 0; i < c.X.size(); ++i) {
            std::vector<double> values = base;
            values[static_cast<std::size_t>(position - 1)] = c.X[i];
            expectMeasures(values, {c.Values[0][i], c.Values[1][i], c.Values[2][i], c.Values[3][i]},
                           "influence", c.X[i]);
        }
        // The mean is a straight line: equal steps of x move it by equal amounts.
        const double rise = (c.Values[msMean].back() - c.Values[msMean].front()) / 500.0;
        EXPECT_NEAR(c.Values[msMean][250] - c.Values[msMean][0], rise * 250, 1e-12);
        EXPECT_NEAR(rise, 0.05 / m.SampleCount(), 1e-12);
    }
    // The model itself was only read.
    EXPECT_EQ(SampleValues(m), base);
}

TEST_P(MeasuresOfSamples, BreakdownStepsAreTheMeasuresWithTheLargestValuesMoved) {
    const TSampleModel m = model();
    const std::vector<double> base = SampleValues(m);
    const TBreakdownSeries s = TBreakdown::Compute(m, 25.0);
    const std::int32_t n = m.SampleCount();
    ASSERT_EQ(s.Steps(), n / 2);
    EXPECT_EQ(s.Low, *std::min_element(base.begin(), base.end()));
    EXPECT_EQ(s.High, *std::max_element(base.begin(), base.end()));
    std::vector<double> sortedDown = base;
    std::sort(sortedDown.rbegin(), sortedDown.rend());
    for (std::int32_t k = 0; k <= s.Steps(); ++k) {
        const std::vector<double> values = s.SampleAt(k);
        // Step k has moved the k largest values of the start, and nothing else.
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i] != base[i]) {
                EXPECT_EQ(values[i], 25.0);
            }
        std::vector<double> now = values;
        std::sort(now.rbegin(), now.rend());
        for (std::int32_t i = 0; i < k; ++i)
            EXPECT_EQ(now[static_cast<std::size_t>(i)], 25.0);
        for (std::int32_t i = k; i < n; ++i)
            EXPECT_EQ(now[static_cast<std::size_t>(i)], sortedDown[static_cast<std::size_t>(i)]);
        const auto ks = static_cast<std::size_t>(k);
        expectMeasures(values, {s.Values[0][ks], s.Values[1][ks], s.Values[2][ks], s.Values[3][ks]},
                       "breakdown", k);
    }
    // Each breakdown step is the first where the measure leaves the range or moves by more
    // than half of it.
    const double half = (s.High - s.Low) / 2;
    for (std::size_t m4 = 0; m4 < 4; ++m4) {
        std::int32_t first = 0;
        for (std::int32_t k = 1; k <= s.Steps() && first == 0; ++k) {
            const double v = directMeasures(s.SampleAt(k))[m4];
            const double start = directMeasures(base)[m4];
            if (v < s.Low || v > s.High || std::fabs(v - start) > half)
                first = k;
        }
        EXPECT_EQ(s.BreaksAt[m4], first) << "measure " << m4;
    }
    // The median holds out longest: where it breaks, the mean has broken before.
    if (s.BreaksAt[msMedian] != 0) {
        EXPECT_GT(s.BreaksAt[msMean], 0);
        EXPECT_GT(s.BreaksAt[msMedian], s.BreaksAt[msMean]);
    }
    // A sample drawn from the normal population is spread little around its middle: moving
    // half of it to 25 breaks the mean.
    if (GetParam() != 45) {
        EXPECT_GT(s.BreaksAt[msMean], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, MeasuresOfSamples, ::testing::Values(30, 90, 45));

TEST(Influence, PlacesAreEvenStepsFromLowToHighAndBounded) {
    const std::vector<double> view = TInfluence::Places(0.0, 25.0, TInfluence::ViewStep);
    ASSERT_EQ(view.size(), 501u);
    EXPECT_EQ(view[1], 0.05);
    EXPECT_EQ(view[499], 499 * 0.05); // a product, no running sum
    const std::vector<double> print = TInfluence::Places(0.0, 25.0, TInfluence::PrintStep);
    ASSERT_EQ(print.size(), 101u);
    EXPECT_EQ(print[37], 9.25);
    // A step of no use gives the ends; a tiny one is bounded.
    for (double bad : {0.0, -1.0, std::nan("")})
        EXPECT_EQ(TInfluence::Places(0.0, 25.0, bad), (std::vector<double>{0.0, 25.0}));
    EXPECT_EQ(TInfluence::Places(0.0, 25.0, 1e-300).size(),
              static_cast<std::size_t>(TInfluence::MaxPoints));
    EXPECT_EQ(TInfluence::Places(3.0, 3.0, 0.05), std::vector<double>{3.0});
}

TEST(Influence, PositionOutsideTheSampleGivesNoCurves) {
    const TSampleModel m = drawn(5, 30);
    for (std::int32_t p : {0, -1, 31, 100})
        EXPECT_TRUE(TInfluence::Compute(m, p).X.empty()) << p;
    EXPECT_TRUE(TBreakdown::Compute(TSampleModel{}, 25.0).Base.empty());
}

TEST(Breakdown, SampleAtClampsTheStepAndEqualValuesGoInPositionOrder) {
    TSampleModel m;
    std::vector<double> values(10, 4.0);
    values[3] = 9.0;
    m.SetSample(values);
    const TBreakdownSeries s = TBreakdown::Compute(m, 25.0);
    ASSERT_EQ(s.Steps(), 5);
    EXPECT_EQ(s.Order, (std::vector<std::int32_t>{4, 1, 2, 3, 5}));
    EXPECT_EQ(s.SampleAt(-3), values);
    EXPECT_EQ(s.SampleAt(99), s.SampleAt(5));
    // All values equal but one: the range is 4 to 9, its half 2.5. The mean moves by 1.6 at
    // the first step and by 3.7 at the second; the median stays at 4 to the last.
    EXPECT_EQ(s.BreaksAt[msMean], 2);
    EXPECT_EQ(s.BreaksAt[msMedian], 0);
}

} // namespace

TEST(Breakdown, TheLessonTakesTheStepsAndAgainGivesTheSampleBack) {
    UniformSeed = 99;
    TTabulatedDistribution generator;
    TLesson lesson(generator);
    std::vector<TLessonChangeKind> kinds;
    lesson.OnChanged = [&kinds](const TLessonChange& c) { kinds.push_back(c.Kind); };
    lesson.NewRun();
    const std::vector<double> drawn = SampleValues(lesson.Model());
    lesson.Next();
    lesson.PickPosition(4);
    lesson.MoveTo(1.0);
    lesson.PutDown();
    lesson.PickPosition(5);
    ASSERT_TRUE(lesson.CanUndo());
    const TBreakdownSeries s = TBreakdown::Compute(lesson.Model(), 25.0);
    kinds.clear();
    lesson.SetValues(s.SampleAt(3));
    // One change; the picked value put down, the history gone, the ranges widened.
    EXPECT_EQ(kinds, std::vector<TLessonChangeKind>{lcExperiment});
    EXPECT_EQ(lesson.Step(), 1);
    EXPECT_EQ(lesson.Model().SelectedSample(), 0);
    EXPECT_FALSE(lesson.CanUndo());
    EXPECT_EQ(SampleValues(lesson.Model()), s.SampleAt(3));
    EXPECT_EQ(lesson.Model().MeanValue(), s.Values[msMean][3]);
    EXPECT_EQ(lesson.Model().MeasureRange(msMean).Min, s.Values[msMean][0]);
    EXPECT_EQ(lesson.Model().MeasureRange(msMean).Max, s.Values[msMean][3]);
    // A list of another size is refused: nothing changes, nothing is reported.
    kinds.clear();
    lesson.SetValues(std::vector<double>(10, 1.0));
    EXPECT_TRUE(kinds.empty());
    EXPECT_EQ(SampleValues(lesson.Model()), s.SampleAt(3));
    lesson.Again();
    EXPECT_EQ(SampleValues(lesson.Model()), drawn);
}
