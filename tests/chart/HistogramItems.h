#pragma once
// The lesson's histogram transform and a short vertical line item, shared by the tests of
// an item's pixel rules and of which part of the data area a redraw paints.

#include "chart/ChartTransform.h"
#include "chart/DrawItem.h"

#include <cstdint>

namespace histogram_items {

// x 0..42 on pixels 50..470, y 0..24.4 on 250..6, as the lesson's histogram.
inline TChartTransform histogram() {
    TChartTransform t;
    t.Recalc(TChartGeometry{478, 290, 50, 8, 6, 40, 0}, 1, {0, 42, false}, {0, 24.4, false});
    return t;
}

inline TDrawItem line(double x, std::uint8_t pen = 0) {
    TDrawItem it;
    it.Kind = dkLine;
    it.X1 = it.X2 = x;
    it.Y1 = 1;
    it.Y2 = 2;
    it.Layer = 1;
    it.LineWidth = 1;
    it.PenStyle = pen;
    return it;
}

} // namespace histogram_items
