/*
 * Takes a snapshot of the model at construction: the sorted positions, each position's rank, the
 * median's rank, the kept span, the trim percentage, the modal class and the mean. Later queries
 * read only these copies.
 */
#include "simulation/SampleExplanation.h"

#include "numerics/FloorInt.h"

#include <algorithm>
#include <cstddef>

TSampleExplanation::TSampleExplanation(const TSampleModel& model)
    : medianRank(TSampleModel::MedianRank(model.SampleCount())), kept(model.TrimmedSpan()),
      trimPercent(model.TrimPercent()),
      modalClass(std::clamp(FloorInt(model.ModeValue()), 0, TSampleModel::ClassCount - 1)),
      mean(model.MeanValue()) {
    const std::int32_t n = std::max(model.SampleCount(), 0);
    order.reserve(static_cast<std::size_t>(n));
    for (std::int32_t p = 1; p <= n; ++p)
        order.push_back(p);
    // The stable sort keeps equal values in position order. Values 5, 2, 5 at positions 1–3 give
    // order {2, 1, 3}.
    std::stable_sort(order.begin(), order.end(), [&model](std::int32_t a, std::int32_t b) {
        return model.SampleData(a) < model.SampleData(b);
    });
    rankOf.assign(static_cast<std::size_t>(n), 0);
    for (std::size_t i = 0; i < order.size(); ++i)
        rankOf[static_cast<std::size_t>(order[i] - 1)] = static_cast<std::int32_t>(i + 1);
    // With no values, the median rank is 0 and the kept span is empty, so both LeftOut lists come
    // out empty.
    if (n == 0) {
        medianRank = 0;
        kept = {1, 0};
    }
}

std::int32_t TSampleExplanation::RankOf(std::int32_t position) const {
    return position >= 1 && position <= Count() ? rankOf[static_cast<std::size_t>(position - 1)]
                                                : 0;
}

std::int32_t TSampleExplanation::PositionOf(std::int32_t rank) const {
    return rank >= 1 && rank <= Count() ? order[static_cast<std::size_t>(rank - 1)] : 0;
}

bool TSampleExplanation::LeftOut(std::int32_t position) const {
    const std::int32_t r = RankOf(position);
    // An invalid position has rank 0 and is never counted as left out.
    return r >= 1 && (r < kept.First || r > kept.Last);
}

std::vector<std::int32_t> TSampleExplanation::LeftOutBelow() const {
    std::vector<std::int32_t> out;
    for (std::int32_t r = 1; r < kept.First && r <= Count(); ++r)
        out.push_back(PositionOf(r));
    return out;
}

std::vector<std::int32_t> TSampleExplanation::LeftOutAbove() const {
    std::vector<std::int32_t> out;
    for (std::int32_t r = std::max(kept.Last + 1, 1); r <= Count(); ++r)
        out.push_back(PositionOf(r));
    return out;
}
