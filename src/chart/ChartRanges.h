#pragma once
// The chart's ranges: a layer's range set with its joined layers following their controller,
// a layer just joined taking its controller's range, the axes' settings taken over with every
// range again, and the isometric layers keeping one unit as long upward as across. The
// joined-layer table and the mouse set ranges through it too.

class TCustomRChart;

class TChartRanges {
public:
    explicit TChartRanges(TCustomRChart& owner);

    // The range of one layer (1..16) or of all (0), then a repaint. Throws EQRXRChartError
    // for any other layer number.
    void Set(int layer, double xLo, double yLo, double xHi, double yHi);
    // The same for a layer just joined, which takes the range although its axis is joined.
    void TakeJoined(int layer, double xLo, double yLo, double xHi, double yHi);
    // Applies a range to a layer unless its axes are joined, then to the layers joined to it.
    void ApplyWithJoins(int layer, double xLo, double yLo, double xHi, double yHi);
    // An axis' settings changed: the scales take them, every layer its range again.
    void AxisSettingsChanged();
    // Every layer's y range made to fit its x range isometrically; no repaint.
    void MakeAllIsometric();

private:
    void setOne(int layer, double xLo, double yLo, double xHi, double yHi);

    TCustomRChart& chart;
    int joiningLayer = 0; // the layer being given its controller's range by a join
};
