#include "chart/ChartDamage.h"

#include <algorithm>

void TChartDamage::Invalidate() {
    valid = false;
}

std::optional<TPixelRect> TChartDamage::Next(const TDisplayList& items,
                                             const TChartTransform& transform,
                                             const TPixelRect& area) {
    const bool wasValid = valid && allLocal && listId == items.Id();
    const std::uint64_t drawnFill = listFill;
    const std::int32_t drawnCount = listCount;
    listId = items.Id();
    listFill = items.Fill();
    listCount = items.Count();
    valid = true;
    auto wholeArea = [&] {
        allLocal = true;
        for (std::int32_t i = 0; i < items.Count() && allLocal; ++i) {
            allLocal = TItemPixels::Local(items[i], transform, area);
        }
        return std::nullopt;
    };
    if (!wasValid) {
        return wholeArea();
    }
    // The items that stayed were local when they were drawn and still are: only the changed
    // ones are looked at, as the list noted them while they were added.
    TPixelRect damage;
    auto now = [&](const TDrawItem& it) {
        damage.Unite(TItemPixels::Bounds(it, transform));
        return TItemPixels::Local(it, transform, area);
    };
    if (items.Fill() == drawnFill && items.Count() >= drawnCount) {
        // The same fill, grown since.
        for (std::int32_t i = drawnCount; i < items.Count(); ++i) {
            if (!now(items[i])) {
                return wholeArea();
            }
        }
        return damage;
    }
    if (items.Fill() != drawnFill + 1 || items.PreviousCount() != drawnCount) {
        return wholeArea(); // the picture shows no fill the list can be compared with
    }
    for (const TDisplayList::TChange& change : items.Changes()) {
        if (!now(items[change.Index])) {
            return wholeArea();
        }
        if (change.Before) {
            damage.Unite(TItemPixels::Bounds(*change.Before, transform));
        }
    }
    for (std::int32_t i = items.Count(); i < items.PreviousCount(); ++i) {
        damage.Unite(TItemPixels::Bounds(items.PreviousItem(i), transform)); // gone since
    }
    return damage;
}
