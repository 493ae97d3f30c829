#pragma once
// Which part of a chart's data area a redraw must paint. The chart keeps the picture it drew
// last; when only display-list items changed since, the pixels that can differ are those
// the changed items covered before and cover now, and the rest of the picture still holds.
// What an item covers is the renderer's rule (TItemPixels).

#include "chart/ChartTransform.h"
#include "chart/DisplayList.h"
#include "chart/DrawItem.h"
#include "chart/ItemPixels.h"

#include <cstdint>
#include <optional>
#include <vector>

class TChartDamage {
public:
    // The picture is gone, or something besides the items has changed: the next redraw
    // paints all of it.
    void Invalidate();

    // The part of the control to paint so that the picture shows `items`: an empty
    // rectangle when nothing changed, none (nullopt) for the whole data area. Remembers
    // `items` as the picture's. `area` is the data area in control pixels.
    std::optional<TPixelRect> Next(const TDisplayList& items, const TChartTransform& transform,
                                   const TPixelRect& area);

private:
    std::vector<TDrawItem> drawn;
    bool valid = false;    // `drawn` is what the picture shows
    bool allLocal = false; // and every item of it is local
};
