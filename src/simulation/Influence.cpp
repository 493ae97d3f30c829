/*
 * Computes influence curves by sweeping one value of a copy of the sample model across the value
 * range, in ascending order like a drag, and reading every measure at each place; the lesson's own
 * model is never changed.
 */
#include "simulation/Influence.h"

#include "simulation/Lesson.h"
#include "simulation/MeasureInfo.h"

#include "numerics/Conversions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// A range that is empty, reversed or not finite (NaN included) gives the single place low; an
// unusable step leaves last at 1, giving low and high.
std::vector<double> TInfluence::Places(double low, double high, double step) {
    if (!(high > low) || !std::isfinite(low) || !std::isfinite(high))
        return {low};
    std::int32_t last = 1;
    if (std::isfinite(step) && step > 0.0) {
        // Rounded, so that 25 / 0.05 gives 500 steps although the quotient is not exact.
        last =
            std::clamp(RoundInt32(static_cast<long double>(high - low) / step), 1, MaxPoints - 1);
    }
    std::vector<double> places(static_cast<std::size_t>(last) + 1);
    for (std::int32_t i = 0; i < last; ++i) {
        const double x = i == 0 ? low : low + step * i;
        // The min keeps a place computed past high from overshooting; the last place is set to
        // high exactly below.
        places[static_cast<std::size_t>(i)] = std::min(x, high);
    }
    places.back() = high;
    return places;
}

TInfluenceCurves TInfluence::Compute(const TSampleModel& model, std::int32_t position,
                                     double step) {
    TInfluenceCurves curves;
    if (position < 1 || position > model.SampleCount())
        return curves;
    curves.Position = position;
    curves.X = Places(TLesson::ValueRange.Low, TLesson::ValueRange.High, step);
    for (auto& v : curves.Values)
        v.resize(curves.X.size());

    // A copy of the model measures exactly as the lesson's does; moving its selected value
    // is the model's own drag.
    TSampleModel copy = model;
    // The copy is selected once and then moved place after place, so each reading follows the
    // previous move as a drag's would.
    copy.SelectSample(position);
    for (std::size_t i = 0; i < curves.X.size(); ++i) {
        copy.MoveSelected(curves.X[i]);
        for (const TMeasureInfo& info : MeasureTable)
            curves.Values[static_cast<std::size_t>(info.Id)][i] = copy.Value(info.Id);
    }
    return curves;
}
