#pragma once
// The breakdown experiment: the largest value not yet moved goes to the top of the range,
// one more at each step k = 0 .. count div 2, and each measure is read at each step off a
// copy of the model. A measure "breaks" at the first step where its value leaves the range of
// the sample it started from, or has moved by more than half that range.

#include "simulation/SampleModel.h"

#include <array>
#include <cstdint>
#include <vector>

struct TBreakdownSeries {
    // The sample it started from, in store order.
    std::vector<double> Base;
    // The positions moved, in the order of the steps: step k has moved Order[0..k-1].
    std::vector<std::int32_t> Order;
    // Where each moved value goes.
    double Target = 0.0;
    // The range [Low, High] of the values it started from.
    double Low = 0.0;
    double High = 0.0;
    // Each measure's value at each step k = 0 .. Steps(), indexed by TMeasure.
    std::array<std::vector<double>, TSampleModel::MeasureCount> Values;
    // Each measure's breakdown step, indexed by TMeasure; 0 when it holds up to the last step.
    std::array<std::int32_t, TSampleModel::MeasureCount> BreaksAt{};

    // The last step: count div 2 (0 for an empty series).
    std::int32_t Steps() const { return static_cast<std::int32_t>(Order.size()); }
    // The sample at step k (clamped to 0..Steps()), in store order.
    std::vector<double> SampleAt(std::int32_t k) const;
};

class TBreakdown {
public:
    // Whether a measure that started at `start` and is now at `value` has broken.
    static bool Broken(double start, double value, double low, double high);
    // The series of the model's sample, each moved value put at `target`.
    static TBreakdownSeries Compute(const TSampleModel& model, double target);
};
