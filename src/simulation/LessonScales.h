#pragma once
// The ranges the lesson's charts take from the sample: the histogram's height, which grows
// in steps of five above its usual 20 when a class outgrows it, and the strip chart's x
// range in the presentation view, zoomed around the measures so that small bands are wide.

#include "simulation/SampleModel.h"

#include <cstdint>

struct TStripRange {
    double Low = 0.0;
    double High = 0.0;
};

class TLessonScales {
public:
    // The histogram's usual top, and the step in which it grows.
    static constexpr double HistogramTop = 20.0;
    static constexpr std::int32_t TopStep = 5;

    // The histogram's top for a tallest class holding `tallest` values, given the top the
    // run has now: the usual top while the class fits below it, else the next multiple of
    // TopStep above the class, never lower than `current` (the histogram grows in a run and
    // starts again from HistogramTop with the next one).
    static double GrownTop(std::int32_t tallest, double current);
    // The tallest class's count in the model.
    static std::int32_t TallestClass(const TSampleModel& model);

    // The presentation view's strip range: at least MinSpan wide, the measures' values and
    // ranges with Padding to spare on either side, its ends on multiples of Step (so that it
    // keeps still while the measures move a little), within the histogram's 0 to 25.
    static constexpr double MinSpan = 2.0;
    static constexpr double Padding = 0.25;
    static constexpr double Step = 0.5;
    static constexpr double Low = 0.0;
    static constexpr double High = 25.0;
    // From the lowest and highest point the four measures have reached.
    static TStripRange StripRange(double lowest, double highest);
    // From the model: its values and ranges.
    static TStripRange StripRange(const TSampleModel& model);
};
