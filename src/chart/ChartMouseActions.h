#pragma once
// What the chart does with the mouse tracker's decisions: rubber bands drawn and taken,
// ranges panned and zoomed, cross-hairs and text labels dragged, the cursor set. The tracker
// decides from pixels alone; this part applies its decisions to the chart.

#include "chart/ChartMouseTracker.h"
#include "chart/RChart.h"

#include <Qt>

class TChartMouseActions {
public:
    explicit TChartMouseActions(TCustomRChart& owner);

    // A pointer move: a band follows it, or a drag starts, pans, zooms or moves an object.
    void Move(int x, int y, bool leftHeld);
    // The button that ends a band was released: the band goes and its range is used.
    void EndBand(Qt::MouseButton button);
    void UpdateCursor(bool inside);

private:
    TCustomRChart::TParts& parts() const;
    void startDrag(int x, int y);
    void panOrZoom(int x, int y);
    void dragObject(int x, int y);
    void xorBand(const TChartMouseTracker::TBand& band);

    TCustomRChart& chart;
};
