#pragma once
// The influence of one value on each measure: the value at a position put at every step of
// the histogram's range, the others fixed, and each measure read off a copy of the model at
// each place. The copy measures as the lesson's model does, whatever its settings.

#include "simulation/SampleModel.h"

#include <array>
#include <cstdint>
#include <vector>

struct TInfluenceCurves {
    // The position whose value travels; 0 when the position was not one of the sample's.
    std::int32_t Position = 0;
    // Where the value was put, ascending from Low to High.
    std::vector<double> X;
    // Each measure's value at each X, indexed by TMeasure.
    std::array<std::vector<double>, TSampleModel::MeasureCount> Values;
};

class TInfluence {
public:
    // The view's step and the command line's.
    static constexpr double ViewStep = 0.05;
    static constexpr double PrintStep = 0.25;
    // Never more places than this, whatever step is asked for.
    static constexpr std::int32_t MaxPoints = 100001;

    // The places Low, Low + step, ..., High: each one i x step from Low (no running sum), the
    // last one High itself. A step that is not positive and finite gives Low and High only.
    static std::vector<double> Places(double low, double high, double step);

    // The curves of the value at `position` (1..SampleCount) over the lesson's value range;
    // an invalid position gives curves without places.
    static TInfluenceCurves Compute(const TSampleModel& model, std::int32_t position,
                                    double step = ViewStep);
};
