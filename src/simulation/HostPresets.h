#pragma once
// The presets a courseware host gives as plain parameters, at start or later in its
// parameters message: population=NAME, seed=N, count=C, load=FILE and trim=PERCENT. A bad value or
// an unknown NAME=VALUE is never fatal: it is left out with one line saying why.

#include "simulation/CommandLine.h"
#include "simulation/Population.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct THostPresets {
    std::optional<TPopulationKind> Population;
    std::optional<std::uint32_t> Seed;
    std::optional<std::int32_t> Count;
    std::optional<std::string> Load;
    std::optional<std::int32_t> Trim;
    // One line per parameter left out, naming it and what it accepts.
    std::vector<std::string> Warnings;

    bool Any() const { return Population || Seed || Count || Load || Trim; }

    // The presets among the parameters. Parameters without "=", and those of the host link
    // itself (beginning with "/"), are not presets and are passed over in silence.
    static THostPresets Parse(const std::vector<std::string>& parameters);
    // Fills in what the command line's options leave open: an option given wins over a
    // preset (a --count of 30, a --trim of 10 count as none).
    void FillIn(TCommandLineOptions& options) const;
};
