#pragma once
// The model behind the main window: one sample in store order, its 26-class histogram, the
// four measures of location and the range each measure has covered since the last reset.
// It draws nothing and knows no controls; values come from a draw function the window gives.
// MeasureInfo.h lists the measures as one table for everything that shows them.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The measures, in the order of their table (MeasureInfo.h).
enum TMeasure { msMean, msTrimmedMean, msMedian, msMode };

// Ranks among the values in ascending order, 1 the smallest, both ends included.
struct TRankSpan {
    std::int32_t First = 0;
    std::int32_t Last = 0;
};

struct TMeasureRange {
    double Min = 0.0;
    double Max = 0.0;
};

class TSampleModel {
public:
    static constexpr std::int32_t Capacity = 100;
    static constexpr std::int32_t ClassCount = 26;
    static constexpr std::int32_t RunSize = 30;
    static constexpr std::int32_t MoreDataSize = 20;
    static constexpr std::int32_t MaxSampleCount = 90;
    // The smallest sample a teacher may load; a drawn one starts at RunSize.
    static constexpr std::int32_t MinSampleCount = 10;
    static constexpr int MeasureCount = 4;
    using TRanges = std::array<TMeasureRange, MeasureCount>;

    using TDrawValue = std::function<double()>;

    // Values at positions 1..SampleCount, in the order they were drawn. Out-of-range
    // positions read as 0.0 and are never written.
    double SampleData(std::int32_t position) const;
    void SetSampleData(std::int32_t position, double value);
    std::int32_t SampleCount() const { return sampleCount; }

    // Count of class c (0..25); 0 for any other c.
    std::int32_t ClassCounts(std::int32_t c) const;

    double MeanValue() const { return meanValue; }
    double MedianValue() const { return medianValue; }
    double TrimmedMeanValue() const { return trimmedMeanValue; }
    double ModeValue() const { return modeValue; }
    double Value(TMeasure m) const;
    TMeasureRange MeasureRange(TMeasure m) const;
    // All four ranges, to be put back exactly by RestoreRanges (which measures nothing).
    const TRanges& Ranges() const { return ranges; }
    void RestoreRanges(const TRanges& saved) { ranges = saved; }

    std::int32_t SelectedSample() const { return selectedSample; }

    // The rank whose value is the median of count values in order: (count + 1) div 2, at
    // least 1. For an even count that is count div 2, the lower of the two middle values.
    static std::int32_t MedianRank(std::int32_t count);
    // The share the trimmed mean trims from each end, in percent: 0 to 50 in steps of 5.
    static constexpr std::int32_t DefaultTrimPercent = 10;
    static constexpr std::int32_t TrimPercentStep = 5;
    static constexpr std::int32_t MaxTrimPercent = 50;
    // The ranks whose values the trimmed mean averages at the default share: count x 0.1 and
    // count x 0.9, each rounded to the nearest integer (halves to even) and kept within
    // 1..count. The trim removes First - 1 values at the bottom and count - Last at the top.
    static TRankSpan TrimmedRanks(std::int32_t count);
    // The same at a share of `percent` (0..50, a multiple of 5): count x t and count x (1 - t)
    // with t = percent / 100, rounded exactly (halves to even), the lower at least 1, the
    // upper at most count. At 0 % every rank is kept; at 50 % both ends are the median's rank
    // (rounding alone would miss it for every other odd count).
    static TRankSpan TrimmedRanks(std::int32_t count, std::int32_t percent);
    // Any whole number as a share the model keeps: within 0..50, to the nearest step of 5
    // (a half step goes up).
    static std::int32_t ValidTrimPercent(std::int32_t percent);

    std::int32_t TrimPercent() const { return trimPercent; }
    // A new share (made valid as above) measures the trimmed mean again; its range starts
    // again at the new value, since it is the range of another measure. The other measures
    // and their ranges stay as they are.
    void SetTrimPercent(std::int32_t percent);
    // The ranks the trimmed mean averages in the current sample.
    TRankSpan TrimmedSpan() const { return TrimmedRanks(sampleCount, trimPercent); }
    // A measure's range shrinks to its current value.
    void RestartRange(TMeasure m);

    void ResetRanges();
    // A fresh sample of 30 values drawn in order, measured, nothing selected.
    void NewRun(const TDrawValue& draw);
    // 20 more values behind the old ones; ranges start again. Does nothing once the sample
    // could not grow by 20 within MaxSampleCount.
    void MoreData(const TDrawValue& draw);
    void CalcMeasures();
    // The given values (MinSampleCount..MaxSampleCount of them, any more are left out) in
    // store order as the whole sample; ranges start again, nothing selected.
    void SetSample(const std::vector<double>& values);

    // Selects the last position whose value equals x exactly, or none (0).
    void PickSample(double x);
    // Selects the given position (1..SampleCount), or none for any other value.
    void SelectSample(std::int32_t position);
    // Stores x as the dragged value and measures again; without a selection nothing changes.
    void MoveSelected(double x);
    void ReleaseSelected() { selectedSample = 0; }

private:
    bool validPosition(std::int32_t position) const {
        return position >= 1 && position <= sampleCount;
    }

    std::array<double, Capacity> sampleData{};
    std::array<double, Capacity> workCopy{};
    std::int32_t sampleCount = 0;
    std::array<std::int32_t, ClassCount> classCounts{};
    double meanValue = 0.0;
    double medianValue = 0.0;
    double trimmedMeanValue = 0.0;
    double modeValue = 0.0;
    std::array<TMeasureRange, MeasureCount> ranges{};
    std::int32_t selectedSample = 0;
    std::int32_t trimPercent = DefaultTrimPercent;
};
