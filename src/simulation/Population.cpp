#include "simulation/Population.h"

#include "numerics/TabulatedDistribution.h"

#include <cmath>
#include <cstddef>

namespace {

struct TNamedKind {
    TPopulationKind Kind;
    const char* Name;
};

constexpr std::array<TNamedKind, 6> Names{{
    {pkNormal, "normal"},
    {pkRightSkewed, "right-skewed"},
    {pkLeftSkewed, "left-skewed"},
    {pkBimodal, "bimodal"},
    {pkUniform, "uniform"},
    {pkOutliers, "outliers"},
}};

// A gamma shape of form 2 and scale 3, scaled to peak at 1.0 at its mode x = 3:
// (x / 3) e^(1 - x / 3). Its long tail runs to the right.
double gammaShape(double x) { return x <= 0.0 ? 0.0 : (x / 3.0) * std::exp(1.0 - x / 3.0); }

double bell(double x, double mean, double sd) {
    const double d = (x - mean) / sd;
    return std::exp(-0.5 * d * d);
}

} // namespace

const char* TPopulation::Name(TPopulationKind kind) {
    for (const TNamedKind& n : Names)
        if (n.Kind == kind)
            return n.Name;
    return Names[0].Name;
}

std::optional<TPopulationKind> TPopulation::FromName(std::string_view name) {
    for (const TNamedKind& n : Names)
        if (name == n.Name)
            return n.Kind;
    return std::nullopt;
}

double TPopulation::Density(TPopulationKind kind, double x) {
    switch (kind) {
    case pkNormal:
        return bell(x, NormalMean, NormalStandardDeviation);
    case pkRightSkewed:
        return gammaShape(x);
    case pkLeftSkewed:
        return gammaShape(HighBorder - x);
    case pkBimodal:
        // Two humps at 5 and 14 (standard deviation 1.5) with a valley near 0 between them.
        return std::fmax(bell(x, 5.0, 1.5), bell(x, 14.0, 1.5));
    case pkUniform:
        return 1.0;
    case pkOutliers:
        // The normal curve, and from 16 on a low plateau: about one value in twenty lies
        // beyond three standard deviations above the mean.
        return bell(x, NormalMean, NormalStandardDeviation) + (x >= 16.0 ? 0.08 : 0.0);
    }
    return 1.0;
}

void TPopulation::Configure(TTabulatedDistribution& generator, TPopulationKind kind) {
    generator.SetResolution(Resolution);
    generator.LowBorder = LowBorder;
    generator.HighBorder = HighBorder;
    if (kind == pkNormal) {
        // The generator's own curve, so the samples stay those of every earlier version.
        generator.SetNormalDistribution(NormalMean, NormalStandardDeviation);
        return;
    }
    std::vector<double>& table = generator.DistTable();
    const long double low = LowBorder;
    const long double width = static_cast<long double>(HighBorder) - low;
    for (std::int32_t k = 0; k < generator.Resolution(); ++k) {
        // The cell's left edge, formed as the normal curve forms it.
        const double x = static_cast<double>(low + width * k / generator.Resolution());
        table.at(static_cast<std::size_t>(k)) = Density(kind, x);
    }
}
