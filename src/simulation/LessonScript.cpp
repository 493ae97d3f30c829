/*
 * Drives a lesson from the command-line options and writes the model as CSV text: the sample, the
 * measures with their ranges, one position's influence curves and the breakdown series. Every
 * number goes through FormatNumber, so the files read the same under any language. Run grows the
 * sample first and drags after.
 */
#include "simulation/LessonScript.h"

#include "simulation/Breakdown.h"
#include "simulation/Influence.h"
#include "simulation/Lesson.h"
#include "simulation/MeasureInfo.h"

#include <array>
#include <charconv>

void TLessonScript::Run(const TCommandLineOptions& options, TLesson& lesson) {
    lesson.GrowTo(options.Count);
    if (options.Drag)
        lesson.Drag(options.Drag->Position, options.Drag->Target);
}

std::string TLessonScript::FormatNumber(double value) {
    // to_chars ignores the locale, so the decimal point stays a point under any language.
    std::array<char, 64> buffer{};
    // General format with 17 significant digits reads back as the same double. A failed conversion
    // writes "nan".
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::general, 17);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("nan");
}

std::string TLessonScript::SampleCsv(const TSampleModel& model) {
    std::string out = "position,value\n";
    // Positions run from 1 to SampleCount inclusive, the indexes SampleData is asked for.
    for (std::int32_t p = 1; p <= model.SampleCount(); ++p) {
        out += std::to_string(p) + "," + FormatNumber(model.SampleData(p)) + "\n";
    }
    return out;
}

std::string TLessonScript::MeasuresCsv(const TSampleModel& model) {
    std::string out = "measure,value,min,max\n";
    for (const TMeasureInfo& info : MeasureTable) {
        const TMeasureRange r = model.MeasureRange(info.Id);
        out += std::string(info.CsvName) + "," + FormatNumber(model.Value(info.Id)) + "," +
               FormatNumber(r.Min) + "," + FormatNumber(r.Max) + "\n";
    }
    // The count row repeats the sample size in all three columns, for example "count,30,30,30", so
    // every row has four fields.
    const std::string c = std::to_string(model.SampleCount());
    out += "count," + c + "," + c + "," + c + "\n";
    return out;
}

namespace {
// The measures' columns in the measure table's order, after the first column's name.
std::string measureHeader(const char* first) {
    std::string out = first;
    for (const TMeasureInfo& info : MeasureTable)
        out += std::string(",") + info.CsvName;
    return out + "\n";
}
} // namespace

std::string TLessonScript::InfluenceCsv(const TSampleModel& model, std::int32_t position) {
    std::string out = measureHeader("x");
    // Values is indexed by the measure's Id first, then by the same i as X.
    const TInfluenceCurves c = TInfluence::Compute(model, position, TInfluence::PrintStep);
    for (std::size_t i = 0; i < c.X.size(); ++i) {
        out += FormatNumber(c.X[i]);
        for (const TMeasureInfo& info : MeasureTable)
            out += "," + FormatNumber(c.Values[static_cast<std::size_t>(info.Id)][i]);
        out += "\n";
    }
    return out;
}

std::string TLessonScript::BreakdownCsv(const TSampleModel& model) {
    std::string out = measureHeader("k");
    const TBreakdownSeries s = TBreakdown::Compute(model, TLesson::ValueRange.High);
    // Rows run from k = 0 to Steps() inclusive; an empty Base writes only the header.
    // TLesson::ValueRange.High is the value handed to TBreakdown::Compute.
    for (std::int32_t k = 0; k <= s.Steps() && !s.Base.empty(); ++k) {
        out += std::to_string(k);
        for (const TMeasureInfo& info : MeasureTable)
            out += "," + FormatNumber(s.Values[static_cast<std::size_t>(info.Id)]
                                             [static_cast<std::size_t>(k)]);
        out += "\n";
    }
    return out;
}
