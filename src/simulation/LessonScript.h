#pragma once
// The teacher's scripted steps on a lesson, with or without a window: "More Data" up to the
// requested size and an optional drag in the lesson's steps; and the CSV reports.

#include "simulation/CommandLine.h"
#include "simulation/SampleModel.h"

#include <string>

class TLesson;

class TLessonScript {
public:
    // Runs the steps the options ask for on the lesson, after its first run: "More Data"
    // up to the requested count, then the drag. The window's scripted steps are these.
    static void Run(const TCommandLineOptions& options, TLesson& lesson);

    // "position,value" and one row per value in store order.
    static std::string SampleCsv(const TSampleModel& model);
    // "measure,value,min,max", a row per measure in the measure table's order (mean,
    // trimmed_mean, median, mode), then "count,C,C,C".
    static std::string MeasuresCsv(const TSampleModel& model);
    // "x,mean,trimmed_mean,median,mode" and a row for each x = 0, 0.25, ..., 25: the measures
    // with the value at `position` put at x and the others as they are. Only the header for
    // a position that is not the sample's.
    static std::string InfluenceCsv(const TSampleModel& model, std::int32_t position);
    // "k,mean,trimmed_mean,median,mode" and a row for each k = 0 .. count div 2: the measures
    // with the k largest values moved to 25.
    static std::string BreakdownCsv(const TSampleModel& model);
    // A double with 17 significant digits, which reads back as the same double.
    static std::string FormatNumber(double value);
};
