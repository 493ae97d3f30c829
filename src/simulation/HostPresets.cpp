/*
 * Turns the host's NAME=VALUE parameters into optional presets, each value checked against the
 * rule for its name, with one warning line for each parameter refused. FillIn then merges the
 * presets into the command-line options, only where those still hold their default values.
 */
#include "simulation/HostPresets.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace {

// Accepts only all-digit text: the first-character test refuses empty text, signs and spaces, ptr
// == end refuses trailing characters ("12a"), and ec refuses values beyond 64 bits; "007" gives 7.
bool parseWhole(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

THostPresets THostPresets::Parse(const std::vector<std::string>& parameters) {
    THostPresets p;
    // A name given twice takes its last valid value, since each accepted value overwrites the one
    // before.
    for (const std::string& parameter : parameters) {
        const auto eq = parameter.find('=');
        // A parameter such as "=5" passes this test and is then warned about as an unknown name.
        if (eq == std::string::npos || parameter.empty() || parameter.front() == '/')
            continue;
        const std::string name = parameter.substr(0, eq);
        const std::string value = parameter.substr(eq + 1);
        const auto ignored = [&](const std::string& why) {
            p.Warnings.push_back("host parameter \"" + parameter + "\" ignored: " + why);
        };
        std::uint64_t number = 0;
        if (name == "population") {
            if (const auto kind = TPopulation::FromName(value))
                p.Population = kind;
            else
                ignored("population takes normal, right-skewed, left-skewed, bimodal, uniform or "
                        "outliers");
        } else if (name == "seed") {
            // The 64-bit parse lets values just beyond 32 bits be caught: 4294967296 is refused,
            // not wrapped.
            if (parseWhole(value, number) && number <= std::numeric_limits<std::uint32_t>::max())
                p.Seed = static_cast<std::uint32_t>(number);
            else
                ignored("seed takes a whole number from 0 to 4294967295");
        } else if (name == "count") {
            if (parseWhole(value, number) &&
                (number == 30 || number == 50 || number == 70 || number == 90))
                p.Count = static_cast<std::int32_t>(number);
            else
                ignored("count takes 30, 50, 70 or 90");
        } else if (name == "load") {
            if (!value.empty())
                p.Load = value;
            else
                ignored("load needs a file name");
        } else if (name == "trim") {
            // Refused when above MaxTrimPercent or not a multiple of TrimPercentStep.
            if (parseWhole(value, number) &&
                number <= static_cast<std::uint64_t>(TSampleModel::MaxTrimPercent) &&
                number % TSampleModel::TrimPercentStep == 0)
                p.Trim = static_cast<std::int32_t>(number);
            else
                ignored("trim takes a percentage from 0 to 50 in steps of 5");
        } else {
            ignored("not one of population, seed, count, load and trim");
        }
    }
    return p;
}

// Options at their defaults count as not given (normal population, no seed, count 30, the default
// trim), so an explicit --population normal is still replaced by a preset.
void THostPresets::FillIn(TCommandLineOptions& options) const {
    if (Population && options.Population == pkNormal)
        options.Population = *Population;
    if (Seed && !options.Seed)
        options.Seed = Seed;
    // A loaded sample has its own count, so a count preset goes with a drawn one only.
    if (Load && !options.Load && options.Count == 30)
        options.Load = Load;
    // Tested after Load may have been filled in: presets load=FILE and count=50 with no options
    // set give the load and drop the count.
    if (Count && options.Count == 30 && !options.Load)
        options.Count = *Count;
    if (Trim && options.TrimPercent == TSampleModel::DefaultTrimPercent)
        options.TrimPercent = *Trim;
}
