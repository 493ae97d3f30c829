/*
 * Computes the chart ranges from the sample. The histogram's top grows in steps of TopStep once
 * the tallest class outgrows HistogramTop. The strip range is snapped to multiples of Step around
 * the measures. The model overload gathers the extremes of every measure's value and range and
 * hands them to the numeric one.
 */
#include "simulation/LessonScales.h"

#include <algorithm>
#include <cmath>

double TLessonScales::GrownTop(std::int32_t tallest, double current) {
    const double top = std::max(current, HistogramTop);
    if (tallest <= HistogramTop)
        return top;
    // A tallest class of 23 gives (23/5+1)*5 = 25, and one of exactly 25 gives 30, so the top
    // stays above the class.
    const std::int32_t above = (tallest / TopStep + 1) * TopStep;
    return std::max(top, static_cast<double>(above));
}

std::int32_t TLessonScales::TallestClass(const TSampleModel& model) {
    std::int32_t tallest = 0;
    for (std::int32_t c = 0; c < TSampleModel::ClassCount; ++c)
        tallest = std::max(tallest, model.ClassCounts(c));
    return tallest;
}

TStripRange TLessonScales::StripRange(double lowest, double highest) {
    // A non-finite end falls back to the whole 0 to 25.
    if (!std::isfinite(lowest) || !std::isfinite(highest))
        return {Low, High};
    if (lowest > highest)
        std::swap(lowest, highest);
    lowest = std::clamp(lowest, Low, High);
    highest = std::clamp(highest, Low, High);
    // For lowest 3.1 and highest 3.6: a = floor(2.85/0.5)*0.5 = 2.5 and b = ceil(3.85/0.5)*0.5 =
    // 4.0.
    double a = std::floor((lowest - Padding) / Step) * Step;
    double b = std::ceil((highest + Padding) / Step) * Step;
    // Too narrow: widened a step at a time on alternate sides, the lower first.
    const int widest = static_cast<int>((High - Low) / Step);
    // Continuing the example, the span 1.5 is below MinSpan, so a drops to 2.0, giving 2.0 to 4.0.
    // The bound of 50 steps ends the loop.
    for (int i = 0; i < widest && b - a < MinSpan; ++i) {
        if (i % 2 == 0)
            a -= Step;
        else
            b += Step;
    }
    // Within 0 to 25, shifted rather than cut while it fits.
    if (a < Low) {
        // When lowest and highest are both 0, the range reaches a = -1 and b = 1; it is shifted to
        // 0 to 2, keeping the span 2.
        b = std::min(High, b + (Low - a));
        a = Low;
    }
    if (b > High) {
        a = std::max(Low, a - (b - High));
        b = High;
    }
    return {a, b};
}

TStripRange TLessonScales::StripRange(const TSampleModel& model) {
    // Starting at the opposite ends lets the first measure set both extremes. Taking v as well as
    // the range means a value outside its recorded range still widens the result.
    double lowest = High;
    double highest = Low;
    for (int m = 0; m < TSampleModel::MeasureCount; ++m) {
        const auto measure = static_cast<TMeasure>(m);
        const TMeasureRange r = model.MeasureRange(measure);
        const double v = model.Value(measure);
        lowest = std::min({lowest, r.Min, v});
        highest = std::max({highest, r.Max, v});
    }
    return StripRange(lowest, highest);
}
