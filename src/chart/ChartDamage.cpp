#include "chart/ChartDamage.h"

#include <algorithm>

void TChartDamage::Invalidate() {
    valid = false;
}

std::optional<TPixelRect> TChartDamage::Next(const TDisplayList& items,
                                             const TChartTransform& transform,
                                             const TPixelRect& area) {
    const bool wasValid = valid && allLocal;
    const std::vector<TDrawItem> before = std::move(drawn);
    drawn.assign(items.Count() > 0 ? &items[0] : nullptr,
                 items.Count() > 0 ? &items[0] + items.Count() : nullptr);
    valid = true;
    auto wholeArea = [&] {
        allLocal = std::all_of(drawn.begin(), drawn.end(), [&](const TDrawItem& it) {
            return TItemPixels::Local(it, transform, area);
        });
        return std::nullopt;
    };
    if (!wasValid) {
        return wholeArea();
    }
    // The items that stayed were local when they were drawn and still are: only the
    // changed ones are looked at.
    TPixelRect damage;
    const std::size_t n = std::max(before.size(), drawn.size());
    for (std::size_t i = 0; i < n; ++i) {
        const bool old = i < before.size();
        const bool now = i < drawn.size();
        if (old && now && before[i] == drawn[i]) {
            continue;
        }
        if (now && !TItemPixels::Local(drawn[i], transform, area)) {
            return wholeArea();
        }
        if (old) {
            damage.Unite(TItemPixels::Bounds(before[i], transform));
        }
        if (now) {
            damage.Unite(TItemPixels::Bounds(drawn[i], transform));
        }
    }
    return damage;
}
