#pragma once
// What the Explain view shows of a sample, read from the sample in order as a teacher reads it:
// the rank of every value, the median's rank and value, the ranks the trimmed mean keeps and
// the values it leaves out at each end, the modal class and the mean.

#include "simulation/SampleModel.h"

#include <cstdint>
#include <vector>

class TSampleExplanation {
public:
    explicit TSampleExplanation(const TSampleModel& model);

    std::int32_t Count() const { return static_cast<std::int32_t>(order.size()); }
    // The positions in ascending order of their values; equal values in position order, so
    // that every value has a rank of its own.
    const std::vector<std::int32_t>& Order() const { return order; }
    // The rank of the value at a position (1..Count), 0 for any other position.
    std::int32_t RankOf(std::int32_t position) const;
    // The position whose value has a rank (1..Count), 0 for any other rank.
    std::int32_t PositionOf(std::int32_t rank) const;

    std::int32_t MedianRank() const { return medianRank; }
    std::int32_t MedianPosition() const { return PositionOf(medianRank); }
    // The ranks the trimmed mean averages.
    TRankSpan Kept() const { return kept; }
    std::int32_t TrimPercent() const { return trimPercent; }
    // Whether the trimmed mean leaves the value at a position out.
    bool LeftOut(std::int32_t position) const;
    // The positions left out below the kept ranks and above them, each in rank order.
    std::vector<std::int32_t> LeftOutBelow() const;
    std::vector<std::int32_t> LeftOutAbove() const;

    // The modal class (0..25), whose middle is the mode.
    std::int32_t ModalClass() const { return modalClass; }
    double Mean() const { return mean; }

private:
    std::vector<std::int32_t> order;
    std::vector<std::int32_t> rankOf;
    std::int32_t medianRank = 0;
    TRankSpan kept{};
    std::int32_t trimPercent = 0;
    std::int32_t modalClass = 0;
    double mean = 0.0;
};
