#pragma once
// The populations a lesson draws its samples from: each is a table of relative densities over
// 0..20 in 500 cells for the tabulated generator. The normal curve is the lesson's own; the
// others let a teacher show how skew, two humps, a flat shape or far values move the measures.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

class TTabulatedDistribution;

enum TPopulationKind { pkNormal, pkRightSkewed, pkLeftSkewed, pkBimodal, pkUniform, pkOutliers };

class TPopulation {
public:
    static constexpr std::int32_t Resolution = 500;
    static constexpr double LowBorder = 0.0;
    static constexpr double HighBorder = 20.0;
    // The normal curve: mean 8.0, standard deviation 2.5.
    static constexpr double NormalMean = 8.0;
    static constexpr double NormalStandardDeviation = 2.5;

    static constexpr std::array<TPopulationKind, 6> Kinds{
        pkNormal, pkRightSkewed, pkLeftSkewed, pkBimodal, pkUniform, pkOutliers};

    // The name on the command line and for the host ("right-skewed"); the dictionary key of
    // its caption is the same name.
    static const char* Name(TPopulationKind kind);
    static std::optional<TPopulationKind> FromName(std::string_view name);

    // The relative density at x, at most 1.0 (a table peaking at 1.0 draws at full speed).
    // The normal kind's table is made by the generator's own normal curve instead.
    static double Density(TPopulationKind kind, double x);

    // Sets the generator's resolution, borders and table to the population.
    static void Configure(TTabulatedDistribution& generator, TPopulationKind kind);
};
