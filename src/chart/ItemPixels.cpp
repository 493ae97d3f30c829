/*
 * Places display-list items in control pixels, both for drawing them and for deciding what a
 * redraw must cover. Ends maps an item's two points through the transform and clamps them. Bounds
 * widens the box around those ends by the pen width, one extra pixel and, for a bar, its depth.
 * Local decides from pen style, width, kind and the ends' direction whether a clipped item draws
 * the same pixels as an unclipped one.
 */
#include "chart/ItemPixels.h"

#include "numerics/Conversions.h"
#include "platform/GraphicsTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Half-open like TPixelRect: a point at x == Right or y == Bottom is outside.
bool inside(const TPixelRect& r, std::int32_t x, std::int32_t y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

} // namespace

void TPixelRect::Unite(const TPixelRect& r) {
    if (r.Empty()) {
        return;
    }
    // Uniting into an empty rectangle takes r as it is, so the result does not stretch to include
    // the empty one's corner at (0,0).
    if (Empty()) {
        *this = r;
        return;
    }
    Left = std::min(Left, r.Left);
    Top = std::min(Top, r.Top);
    Right = std::max(Right, r.Right);
    Bottom = std::max(Bottom, r.Bottom);
}

std::int32_t TItemPixels::Clamp(std::int32_t v) {
    // For example, 45000 becomes 30000 and -40000 becomes -30000.
    return std::clamp(v, -30000, 30000);
}

TItemPixels::TEnds TItemPixels::Ends(const TDrawItem& it, const TChartTransform& t) {
    TEnds e;
    t.WorldToPixel(it.Layer, it.X1, it.Y1, e.X1, e.Y1);
    t.WorldToPixel(it.Layer, it.X2, it.Y2, e.X2, e.Y2);
    e.X1 = Clamp(e.X1);
    e.Y1 = Clamp(e.Y1);
    e.X2 = Clamp(e.X2);
    e.Y2 = Clamp(e.Y2);
    return e;
}

void TItemPixels::Slant(const TDrawItem& it, std::int32_t& gx, std::int32_t& gy) {
    const long double rad = it.Angle * 3.14159265358979323846L / 180;
    // Angle is in degrees and y grows downward. Angle 45 with Depth 10 gives gx 7 and gy -7.
    gx = RoundInt32(std::cos(rad) * it.Depth);
    gy = -RoundInt32(std::sin(rad) * it.Depth);
}

bool TItemPixels::Local(const TDrawItem& it, const TChartTransform& t, const TPixelRect& area) {
    // Pen values past psInsideFrame are treated as psInsideFrame, which counts as solid.
    const auto pen = static_cast<TPenStyle>(std::min<int>(it.PenStyle, psInsideFrame));
    const bool solid = pen == psSolid || pen == psInsideFrame;
    if (it.LineWidth > 1) {
        return false;
    }
    const TEnds e = Ends(it, t);
    const std::int32_t dx = e.X2 - e.X1;
    const std::int32_t dy = e.Y2 - e.Y1;
    switch (it.Kind) {
    case dkLine:
        if (pen == psClear) {
            return true;
        }
        if (pen == psDot) {
            return (dx == 0 || dy == 0) && inside(area, e.X1, e.Y1) && inside(area, e.X2, e.Y2);
        }
        // Ends (0,0) and (5,-5) give |dx| == |dy|, a 45-degree line, which is local; ends (0,0)
        // and (5,3) are not.
        return solid && (dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy));
    case dkRect:
        return solid || pen == psClear;
    case dkBar3D: {
        std::int32_t gx = 0, gy = 0;
        Slant(it, gx, gy);
        return solid && (gx == 0 || gy == 0 || std::abs(gx) == std::abs(gy));
    }
    default:
        return true; // drawn as nothing
    }
}

TPixelRect TItemPixels::Bounds(const TDrawItem& it, const TChartTransform& t) {
    if (it.Kind != dkLine && it.Kind != dkRect && it.Kind != dkBar3D) {
        return {};
    }
    const TEnds e = Ends(it, t);
    // A pen's width, a rectangle's extra corner pixel and a bar's depth reach beyond the ends.
    const std::int32_t reach = std::max(it.LineWidth, 1) + 1 +
                               (it.Kind == dkBar3D ? std::clamp(std::abs(it.Depth), 0, 30000) : 0);
    // LineWidth 2 with Depth 10 gives a reach of 13. Ends at x 0 and 20 then give Left -13 and
    // Right 34, the +1 because Right is exclusive.
    return {std::min(e.X1, e.X2) - reach, std::min(e.Y1, e.Y2) - reach,
            std::max(e.X1, e.X2) + reach + 1, std::max(e.Y1, e.Y2) + reach + 1};
}
