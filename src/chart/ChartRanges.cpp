/*
 * Sets layer ranges on the owning chart and keeps joined layers following their controller. Set
 * checks the layer number, then setOne adjusts the bounds, takes the y range from the x range on
 * isometric charts, and stores the range through ApplyWithJoins with painting suspended.
 * TakeJoined records the layer being joined in joiningLayer for the length of the chart's SetRange
 * call, and ApplyWithJoins passes that on to the axis store. AxisSettingsChanged and
 * MakeAllIsometric walk every layer with the same save, suspend and restore of paintSuspended.
 */
#include "chart/ChartRanges.h"

#include "chart/EQRXRChartError.h"
#include "chart/RChartParts.h"

#include <string>
#include <utility>

TChartRanges::TChartRanges(TCustomRChart& owner) : chart(owner) {}

void TChartRanges::Set(int layer, double xLo, double yLo, double xHi, double yHi) {
    // Layer 0 means all layers. Anything below 0 or above MaxLayers throws before any range
    // changes.
    if (layer < 0 || layer > MaxLayers) {
        throw EQRXRChartError("SetRange: layer " + std::to_string(layer) +
                              " is out of range (0..16)");
    }
    if (layer == 0) {
        for (int n = 1; n <= MaxLayers; ++n) {
            setOne(n, xLo, yLo, xHi, yHi);
        }
    } else {
        setOne(layer, xLo, yLo, xHi, yHi);
    }
    // Repaints only when the chart redraws automatically and is not loading. setOne may already
    // have repainted, once per layer when layer is 0.
    if (chart.autoRedraw && !chart.loading()) {
        chart.FullRepaint();
    }
}

void TChartRanges::setOne(int l, double xLo, double yLo, double xHi, double yHi) {
    chart.parts->layerAxes->WidenEqualBounds(l, xLo, yLo, xHi, yHi);
    // The y range is computed from the x range and the data area's width plus one pixel. It is
    // taken after the bounds were adjusted on the line above.
    if (chart.isometric)
        chart.geometry.IsometricY(xLo, xHi, chart.geometry.AreaWidth() + 1, yLo, yHi);
    // Restores the caller's suspension instead of clearing it, so an outer suspension is not
    // lifted early by this call.
    const bool wasSuspended = chart.paintSuspended;
    chart.paintSuspended = true;
    ApplyWithJoins(l, xLo, yLo, xHi, yHi);
    chart.paintSuspended = wasSuspended;
    // Repaints unless the caller had painting suspended. With layer 0 that means one repaint per
    // layer, before Set's own.
    if (!chart.paintSuspended) {
        chart.FullRepaint();
    }
}

void TChartRanges::TakeJoined(int layer, double xLo, double yLo, double xHi, double yHi) {
    // The layer just joined takes the controlling layer's range, although its axis is
    // joined already and SetRange alone would keep its old range.
    struct TRestore {
        // Puts joiningLayer back on leaving scope, even if SetRange throws. std::exchange sets it
        // to layer and keeps the old value, so nested joins unwind in order.
        int& joining;
        int previous;
        ~TRestore() { joining = previous; }
    } restore{joiningLayer, std::exchange(joiningLayer, layer)};
    chart.SetRange(layer, xLo, yLo, xHi, yHi);
}

void TChartRanges::ApplyWithJoins(int l, double xLo, double yLo, double xHi, double yHi) {
    // The last argument is true only for the layer TakeJoined is handing its controller's range.
    chart.parts->layerAxes->StoreWithJoins(l, xLo, yLo, xHi, yHi, *chart.jointLayers,
                                           l == joiningLayer);
    chart.RecalcTransforms();
}

void TChartRanges::AxisSettingsChanged() {
    const bool wasSuspended = chart.paintSuspended;
    chart.paintSuspended = true;
    // All scales take their axis settings before any range is applied again.
    for (int n = 1; n <= MaxLayers; ++n) {
        chart.parts->layerAxes->CopyAxisToScales(n);
    }
    for (int l = 1; l <= MaxLayers; ++l) {
        // Each layer's current range again, so that joined axes follow their controller.
        ApplyWithJoins(l, chart.XAxis(l)->RangeLow(), chart.YAxis(l)->RangeLow(),
                       chart.XAxis(l)->RangeHigh(), chart.YAxis(l)->RangeHigh());
    }
    chart.paintSuspended = wasSuspended;
    // Unlike Set, this repaints whatever autoRedraw says, even if the caller had suspended
    // painting.
    chart.FullRepaint();
}

void TChartRanges::MakeAllIsometric() {
    // Each y range setter repaints; one repaint follows when the caller is done.
    const bool wasSuspended = chart.paintSuspended;
    chart.paintSuspended = true;
    for (int n = 1; n <= MaxLayers; ++n) {
        chart.parts->layerAxes->MakeIsometric(n, chart.geometry.AreaWidth() + 1);
    }
    chart.paintSuspended = wasSuspended;
}
