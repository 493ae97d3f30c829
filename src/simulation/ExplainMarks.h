#pragma once
// The Explain view's marks on the histogram, drawn with the chart's own items: the rug's
// colours, poles at the median's and the two cut ranks with their ranks, the modal class
// outlined and the mean as a fulcrum under the axis.

#include "platform/Colors.h"
#include "simulation/SampleExplanation.h"

#include <QString>

#include <cstdint>

class TRChart;

class TExplainMarks {
public:
    // The chart's text labels this view uses; the lesson uses no others.
    static constexpr int MedianLabel = 28;
    static constexpr int LowCutLabel = 29;
    static constexpr int HighCutLabel = 30;

    static constexpr TColor MarkColor = clRed;
    static constexpr TColor PickedColor = clBlue;
    static constexpr TColor LeftOutColor = clGray;
    static constexpr TColor MedianColor = clNavy;
    static constexpr TColor CutColor = RGBColor(64, 64, 64);
    static constexpr TColor ModeColor = clFuchsia;
    static constexpr TColor FulcrumColor = clNavy;
    // The fulcrum's height in pixels at most; it widens by a pixel at each side every 1.5 rows.
    static constexpr int FulcrumRows = 9;
    // The modal class's outline, in pixels.
    static constexpr int OutlineWidth = 2;

    // The texts beside the poles: "15th of 30", "3rd", "27th".
    struct TTexts {
        QString Median;
        QString LowCut;
        QString HighCut;
    };

    // The rug mark's colour of a position, with the explanation shown.
    static TColor RugColor(const TSampleExplanation& e, std::int32_t position, std::int32_t picked);
    // Adds the marks after the rug and the bars (values from the model), and shows the labels.
    // Every mark is a rectangle: the rug's marks stay the chart's only lines, which a click
    // looks for.
    static void Add(TRChart& chart, const TSampleModel& model, const TSampleExplanation& e,
                    const TTexts& texts);
    // Hides the labels (the items go with the chart's next clearing).
    static void Hide(TRChart& chart);

private:
    static void addPixelRect(TRChart& chart, int x1, int y1, int x2, int y2);
};
