#pragma once
// A chart control for curves of the four measures, told apart by colour, line pattern and a
// legend in the data area's upper left corner, in the strip chart's order (mode on top). The
// Influence and Breakdown views draw on it, and draw again when it is resized.

#include "chart/RChart.h"
#include "simulation/SampleModel.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class TMeasurePlot : public TRChart {
    Q_OBJECT
public:
    // Both scales, a dotted grid; the owner calls Loaded() once its layout is built.
    TMeasurePlot(QWidget* parent, const char* name);

    // After the chart has taken its new size: pixel-based drawing is laid out again here.
    TNotifyEvent OnResized;

    // The measure's colour (0x00BBGGRR), line width and dash pattern in pixels (on, off, ...;
    // empty for a solid line).
    static std::uint32_t Color(TMeasure m);
    static int Width(TMeasure m);
    static std::vector<int> Pattern(TMeasure m);

    // A polyline through the points in the measure's style (points inside a straight run
    // left out). The pattern runs on along the whole curve in pixels, so it shows however
    // short the segments are. The chart's range
    // and size must be set.
    void AddCurve(TMeasure m, const std::vector<double>& xs, const std::vector<double>& ys);
    // A small filled square in the measure's colour centred on (x, y), `half` pixels to each
    // side; outlined in black when `ring` is set.
    void AddMarker(TMeasure m, double x, double y, int half, bool ring);
    // The legend: one row per measure, top down in the strip chart's order, a sample of its
    // line and its text (indexed by TMeasure), using the chart's first four text labels.
    void AddLegend(const std::array<QString, TSampleModel::MeasureCount>& texts);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Pixels per world unit along x and y on layer 1 (positive).
    void pixelScale(double& sx, double& sy) const;
};
