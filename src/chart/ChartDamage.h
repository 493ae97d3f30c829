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

class TChartDamage {
public:
    // The picture is gone, or something besides the items has changed: the next redraw
    // paints all of it.
    void Invalidate();

    // The part of the control to paint so that the picture shows `items`: an empty
    // rectangle when nothing changed, none (nullopt) for the whole data area. Remembers
    // that the picture shows `items` as they are now. Only the items the list noted as
    // changed since are looked at: the picture must show the list's fill before this one
    // whole, or an earlier part of this one; otherwise it is drawn whole. `area` is the
    // data area in control pixels.
    std::optional<TPixelRect> Next(const TDisplayList& items, const TChartTransform& transform,
                                   const TPixelRect& area);

private:
    // The list, its fill and how many of its items the picture shows.
    std::uint64_t listId = 0;
    std::uint64_t listFill = 0;
    std::int32_t listCount = 0;
    bool valid = false;    // the picture shows those items
    bool allLocal = false; // and every item of it is local
};
