#pragma once
// The values of a sample in the order drawn, for tests that compare samples whole.

#include "simulation/SampleModel.h"

#include <vector>

inline std::vector<double> SampleValues(const TSampleModel& m) {
    std::vector<double> out;
    for (std::int32_t p = 1; p <= m.SampleCount(); ++p)
        out.push_back(m.SampleData(p));
    return out;
}
