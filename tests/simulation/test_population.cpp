// The populations: every drawn value within 0..20, each shape seen over many seeds (the skew's
// sign, the two humps, the flat spread, the far values), and the normal one drawing exactly
// the samples of the generator's own normal curve.

#include "numerics/TabulatedDistribution.h"
#include "numerics/Uniform.h"
#include "simulation/Population.h"
#include "simulation/SampleModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// 90 values from the population, from the given seed.
std::vector<double> sample(TPopulationKind kind, std::uint32_t seed, int count = 90) {
    TTabulatedDistribution d;
    TPopulation::Configure(d, kind);
    UniformSeed = seed;
    std::vector<double> out;
    for (int i = 0; i < count; ++i)
        out.push_back(d.RandomValue());
    return out;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(TSampleModel::MedianRank(static_cast<std::int32_t>(v.size())) - 1)];
}

double mean(const std::vector<double>& v) {
    double sum = 0.0;
    for (double x : v)
        sum += x;
    return sum / static_cast<double>(v.size());
}

// Whether a value lies more than three robust standard deviations (1.4826 x the median
// absolute deviation) from the median.
bool holdsAFarValue(const std::vector<double>& v) {
    const double m = median(v);
    std::vector<double> deviations;
    for (double x : v)
        deviations.push_back(std::fabs(x - m));
    const double robust = 1.4826 * median(deviations);
    return std::any_of(v.begin(), v.end(), [&](double x) { return std::fabs(x - m) > 3 * robust; });
}

constexpr int Seeds = 300;

} // namespace

TEST(Population, NamesReadBackAndEveryValueLiesWithinZeroToTwenty) {
    for (TPopulationKind kind : TPopulation::Kinds) {
        EXPECT_EQ(TPopulation::FromName(TPopulation::Name(kind)), kind);
        for (std::uint32_t seed = 1; seed <= 60; ++seed)
            for (double x : sample(kind, seed * 7919u))
                ASSERT_TRUE(x >= 0.0 && x < 20.0) << TPopulation::Name(kind) << " " << x;
    }
    EXPECT_FALSE(TPopulation::FromName("Normal"));
    EXPECT_FALSE(TPopulation::FromName(""));
    EXPECT_FALSE(TPopulation::FromName("skewed"));
}

TEST(Population, TheNormalOneDrawsTheGeneratorsOwnNormalSamples) {
    TTabulatedDistribution own;
    own.SetResolution(500);
    own.LowBorder = 0.0;
    own.HighBorder = 20.0;
    own.SetNormalDistribution(8.0, 2.5);
    TTabulatedDistribution configured;
    TPopulation::Configure(configured, pkNormal);
    EXPECT_EQ(configured.DistTable(), own.DistTable());
    for (std::uint32_t seed : {0u, 1234u, 20261209u, 4294967295u}) {
        UniformSeed = seed;
        std::vector<double> expected;
        for (int i = 0; i < 90; ++i)
            expected.push_back(own.RandomValue());
        EXPECT_EQ(sample(pkNormal, seed), expected);
    }
}

TEST(Population, SkewedOnesPutTheMeanOnTheLongTailsSide) {
    int right = 0, left = 0, normal = 0;
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        const auto r = sample(pkRightSkewed, seed * 2654435761u);
        const auto l = sample(pkLeftSkewed, seed * 2654435761u);
        const auto n = sample(pkNormal, seed * 2654435761u);
        right += mean(r) > median(r);
        left += mean(l) < median(l);
        normal += mean(n) > median(n);
    }
    EXPECT_GT(right, Seeds * 9 / 10);
    EXPECT_GT(left, Seeds * 9 / 10);
    // Not merely the median's lower middle rank: the normal one splits far more evenly.
    EXPECT_LT(normal, Seeds * 8 / 10);
}

TEST(Population, BimodalHasTwoHumpsAndUniformIsFlat) {
    std::array<int, 20> bimodal{}, uniform{};
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        for (double x : sample(pkBimodal, seed))
            ++bimodal.at(static_cast<std::size_t>(x));
        for (double x : sample(pkUniform, seed))
            ++uniform.at(static_cast<std::size_t>(x));
    }
    const int total = 200 * 90;
    // The humps at 5 and 14 each hold far more than the valley between them.
    const int low = bimodal[4] + bimodal[5], high = bimodal[13] + bimodal[14];
    const int valley = bimodal[9];
    EXPECT_GT(low, total / 5);
    EXPECT_GT(high, total / 5);
    EXPECT_LT(valley, total / 100);
    for (int c = 0; c < 20; ++c) {
        EXPECT_GT(uniform.at(static_cast<std::size_t>(c)), total / 20 * 85 / 100) << c;
        EXPECT_LT(uniform.at(static_cast<std::size_t>(c)), total / 20 * 115 / 100) << c;
    }
}

TEST(Population, OutliersGiveMostSamplesAFarValue) {
    int outliers = 0, normal = 0;
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        outliers += holdsAFarValue(sample(pkOutliers, seed * 40503u));
        normal += holdsAFarValue(sample(pkNormal, seed * 40503u));
    }
    EXPECT_GT(outliers, Seeds * 3 / 4);
    EXPECT_LT(normal, Seeds / 2);
}
