/*
 * Turns the program's argument list into TCommandLineOptions or a one-line error, and supplies the
 * usage text. Each argument starting with "--" is split at "="; an option that needs a value takes
 * it from that split or from the next argument, and an option that takes a single value is refused
 * when it is repeated. The drag and influence texts are only stored during the scan and checked
 * afterwards against the final count, since --load or --count may come later. The first problem
 * found ends parsing, with Options left partly filled.
 */
#include "simulation/CommandLine.h"

#include "simulation/Lesson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// Accepts only digits filling the whole text: "12" and "030" pass, while "12x", "", "-3" and a
// number too large for 64 bits fail.
bool parseWhole(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The whole text must be one finite number; from_chars also reads "inf" and "nan", which isfinite
// then turns away, and it takes no leading "+" or space.
bool parseReal(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

std::string quoted(const std::string& value) { return "\"" + value + "\""; }

} // namespace

std::string UsageText() {
    return "usage: centrova [--seed N] [--count C] [--population NAME] [--load FILE]\n"
           "                [--drag P:X] [--screenshot FILE] [--print-sample] [--print-measures]\n"
           "                [--print-influence P] [--print-breakdown] [--trim PERCENT]\n"
           "                [--version] [PARAMETER...]\n"
           "  --seed N          seed the random source with N (0 to 4294967295)\n"
           "  --count C         grow the sample to C values: 30, 50, 70 or 90 (default 30)\n"
           "  --population NAME draw from the population NAME: normal (default), right-skewed,\n"
           "                    left-skewed, bimodal, uniform or outliers\n"
           "  --load FILE       take the sample from FILE (the CSV of --print-sample, or one\n"
           "                    number per line): 10 to 90 values from 0 to 25\n"
           "  --drag P:X        move value P (1 to C) to X (0 to 25) in 50 steps\n"
           "  --trim PERCENT    the trimmed mean leaves out PERCENT of the values at each end:\n"
           "                    0, 5, 10 (default), 15, ... 50\n"
           "  --screenshot FILE save the window as a PNG once these steps are done, and exit\n"
           "  --print-sample    print the sample as CSV and exit\n"
           "  --print-measures  print the four measures and their ranges as CSV and exit\n"
           "  --print-influence P\n"
           "                    print each measure with value P (1 to C) put at 0, 0.25, ...,\n"
           "                    25 and the others fixed, as CSV and exit\n"
           "  --print-breakdown print each measure with the k largest values moved to 25,\n"
           "                    k = 0 to C div 2, as CSV and exit\n"
           "  --version         print the version and the dictionary found, and exit\n"
           "  --help            show this text\n"
           "Arguments that do not begin with \"-\" are parameters for a courseware host.\n";
}

TCommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    TCommandLineResult result;
    TCommandLineOptions& o = result.Options;
    // One flag per option that takes a value, so a second --seed is an error instead of replacing
    // the first; the print flags, --help and --version may repeat without harm.
    bool seenSeed = false, seenCount = false, seenDrag = false, seenScreenshot = false;
    bool seenPopulation = false, seenLoad = false, seenInfluence = false, seenTrim = false;
    std::string dragText, influenceText;

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only "--" arguments split, at the first "=": "--seed=5" gives name "--seed" and value
        // "5", while "-h=1" or a parameter such as "/serverhandle=x" stays whole.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const bool takesValue = name == "--seed" || name == "--count" || name == "--drag" ||
                                name == "--screenshot" || name == "--population" ||
                                name == "--load" || name == "--print-influence" ||
                                name == "--trim";
        // Without "=", the next argument is taken whatever it looks like, so "--load
        // --print-sample" loads a file named "--print-sample".
        if (takesValue && !value) {
            if (i + 1 >= args.size()) {
                result.Error = name + " needs a value";
                return result;
            }
            value = args[++i];
        } else if (!takesValue && value) {
            result.Error = name + " takes no value";
            return result;
        }

        // The lambda captures name by reference, so the error names the option being handled; it
        // returns true only on a repeat.
        auto twice = [&](bool& seen) {
            if (seen) {
                result.Error = name + " may be given only once";
                return true;
            }
            seen = true;
            return false;
        };

        if (name == "--seed") {
            if (twice(seenSeed)) {
                return result;
            }
            std::uint64_t seed = 0;
            // The seed is parsed into 64 bits first, so 4294967296 is refused instead of wrapping
            // to 0.
            if (!parseWhole(*value, seed) || seed > std::numeric_limits<std::uint32_t>::max()) {
                result.Error = "--seed takes a whole number from 0 to 4294967295, not " +
                               quoted(*value);
                return result;
            }
            o.Seed = static_cast<std::uint32_t>(seed);
        } else if (name == "--count") {
            if (twice(seenCount)) {
                return result;
            }
            std::uint64_t count = 0;
            // Leading zeros pass the parse, so "030" is accepted as 30, while "40" is refused.
            if (!parseWhole(*value, count) ||
                (count != 30 && count != 50 && count != 70 && count != 90)) {
                result.Error = "--count takes 30, 50, 70 or 90, not " + quoted(*value);
                return result;
            }
            o.Count = static_cast<std::int32_t>(count);
        } else if (name == "--drag") {
            if (twice(seenDrag)) {
                return result;
            }
            // Checked after the loop, once it is known whether --load or --count came.
            dragText = *value;
        } else if (name == "--population") {
            if (twice(seenPopulation)) {
                return result;
            }
            const auto kind = TPopulation::FromName(*value);
            if (!kind) {
                result.Error = "--population takes normal, right-skewed, left-skewed, bimodal, "
                               "uniform or outliers, not " +
                               quoted(*value);
                return result;
            }
            o.Population = *kind;
        } else if (name == "--load") {
            if (twice(seenLoad)) {
                return result;
            }
            // "--load=" and an empty next argument both give an empty value here.
            if (value->empty()) {
                result.Error = "--load needs a file name";
                return result;
            }
            o.Load = *value;
        } else if (name == "--trim") {
            if (twice(seenTrim)) {
                return result;
            }
            std::uint64_t percent = 0;
            // The percentage must be a multiple of TrimPercentStep and no larger than
            // MaxTrimPercent.
            if (!parseWhole(*value, percent) ||
                percent > static_cast<std::uint64_t>(TSampleModel::MaxTrimPercent) ||
                percent % TSampleModel::TrimPercentStep != 0) {
                result.Error =
                    "--trim takes a percentage from 0 to 50 in steps of 5, not " + quoted(*value);
                return result;
            }
            o.TrimPercent = static_cast<std::int32_t>(percent);
        } else if (name == "--print-sample") {
            o.PrintSample = true;
        } else if (name == "--print-measures") {
            o.PrintMeasures = true;
        } else if (name == "--print-influence") {
            if (twice(seenInfluence)) {
                return result;
            }
            influenceText = *value;
        } else if (name == "--print-breakdown") {
            o.PrintBreakdown = true;
        } else if (name == "--help" || name == "-h") {
            o.Help = true;
        } else if (name == "--version") {
            o.Version = true;
        } else if (name == "--screenshot") {
            if (twice(seenScreenshot)) {
                return result;
            }
            if (value->empty()) {
                result.Error = "--screenshot needs a file name";
                return result;
            }
            o.Screenshot = *value;
        } else if (name.empty() || name[0] != '-') {
            o.Parameters.push_back(args[i]); // for the host link, e.g. "/serverhandle=..."
        } else {
            // Any other argument starting with "-" lands here, including a lone "-" and
            // single-dash forms other than "-h".
            result.Error = "unknown option " + quoted(args[i]);
            return result;
        }
    }

    // A loaded sample has the file's size: no count to grow to, and the drag's position is
    // checked once the file is read.
    if (seenLoad && seenCount) {
        result.Error = "--count cannot be given with --load: the file sets the sample's size";
        return result;
    }
    // With --load the true count is not known yet, so positions are bounded by MaxSampleCount;
    // otherwise by Count, which stays 30 when --count is absent.
    const std::int32_t dragLimit = seenLoad ? TSampleModel::MaxSampleCount : o.Count;
    // The drag's position is checked against the final count, whatever the options' order.
    if (seenDrag) {
        // Splits at the first colon: "7:12.5" gives position 7 and target 12.5, while "7:", "0:5"
        // and "7" fail.
        const auto colon = dragText.find(':');
        std::uint64_t position = 0;
        double target = 0.0;
        const bool ok = colon != std::string::npos &&
                        parseWhole(dragText.substr(0, colon), position) && position >= 1 &&
                        position <= static_cast<std::uint64_t>(dragLimit) &&
                        parseReal(dragText.substr(colon + 1), target) &&
                        TLesson::ValueRange.Holds(target);
        if (!ok) {
            result.Error = "--drag takes P:X with P a position from 1 to " +
                           std::to_string(dragLimit) + " and X a number from 0 to 25, not " +
                           quoted(dragText);
            return result;
        }
        o.Drag = TDragRequest{static_cast<std::int32_t>(position), target};
    }
    // Like the drag's, the position is checked against the final count (a loaded file's
    // count once it is read).
    if (seenInfluence) {
        std::uint64_t position = 0;
        // Same bound as the drag: without --load or --count, "31" fails because the count is 30.
        if (!parseWhole(influenceText, position) || position < 1 ||
            position > static_cast<std::uint64_t>(dragLimit)) {
            result.Error = "--print-influence takes a position from 1 to " +
                           std::to_string(dragLimit) + ", not " + quoted(influenceText);
            return result;
        }
        o.PrintInfluence = static_cast<std::int32_t>(position);
    }
    return result;
}
