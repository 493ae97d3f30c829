/*
 * Builds a breakdown series from a sample model. Base and its range are copied, the positions are
 * sorted largest value first and cut to n div 2, then a copy of the model gets one more of them
 * set to the target at each step and every measure in MeasureTable is read after each step. Broken
 * marks each measure's first failing step. SampleAt rebuilds the sample of any step from Base and
 * Order alone, without the model.
 */
#include "simulation/Breakdown.h"

#include "simulation/MeasureInfo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

std::vector<double> TBreakdownSeries::SampleAt(std::int32_t k) const {
    std::vector<double> values = Base;
    // Out-of-range steps clamp: a negative k gives Base, and a k past the end gives the last
    // step's sample.
    const std::int32_t moved = std::clamp(k, 0, Steps());
    for (std::int32_t i = 0; i < moved; ++i) {
        const std::int32_t p = Order[static_cast<std::size_t>(i)];
        if (p >= 1 && static_cast<std::size_t>(p) <= values.size())
            values[static_cast<std::size_t>(p - 1)] = Target;
    }
    return values;
}

bool TBreakdown::Broken(double start, double value, double low, double high) {
    // With Low 2 and High 10 the allowed drift is 4: from a start of 6, a value of 9 holds but
    // 10.5 breaks.
    return value < low || value > high || std::fabs(value - start) > (high - low) / 2.0;
}

TBreakdownSeries TBreakdown::Compute(const TSampleModel& model, double target) {
    TBreakdownSeries s;
    s.Target = target;
    const std::int32_t n = model.SampleCount();
    if (n < 1)
        return s;
    s.Base.resize(static_cast<std::size_t>(n));
    for (std::int32_t p = 1; p <= n; ++p)
        s.Base[static_cast<std::size_t>(p - 1)] = model.SampleData(p);
    const auto [low, high] = std::minmax_element(s.Base.begin(), s.Base.end());
    s.Low = *low;
    s.High = *high;

    // Largest first; of equal values the earlier position goes first.
    std::vector<std::int32_t> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&s](std::int32_t a, std::int32_t b) {
        return s.Base[static_cast<std::size_t>(a - 1)] > s.Base[static_cast<std::size_t>(b - 1)];
    });
    // Keeps the first n div 2 positions: 30 values give 15 steps, and a single value gives none.
    order.resize(static_cast<std::size_t>(n / 2));
    s.Order = std::move(order);

    // A copy of the model measures exactly as the lesson's does.
    TSampleModel copy = model;
    for (auto& v : s.Values)
        v.reserve(s.Order.size() + 1);
    for (std::int32_t k = 0; k <= s.Steps(); ++k) {
        if (k > 0) {
            copy.SetSampleData(s.Order[static_cast<std::size_t>(k - 1)], target);
            copy.CalcMeasures();
        }
        for (const TMeasureInfo& info : MeasureTable) {
            const auto m = static_cast<std::size_t>(info.Id);
            const double v = copy.Value(info.Id);
            s.Values[m].push_back(v);
            // A BreaksAt of 0 means no break yet, so only the first failing step is kept; step 0
            // never counts.
            if (k > 0 && s.BreaksAt[m] == 0 && Broken(s.Values[m].front(), v, s.Low, s.High))
                s.BreaksAt[m] = k;
        }
    }
    return s;
}
