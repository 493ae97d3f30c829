#pragma once
// The pixel rules by which the renderer places a display-list item, in one place for the
// renderer that draws by them and the redraw that decides what an item can have touched:
// the item's ends through the map, kept within +-30000 pixels; a bar's slant; every pixel
// an item can touch; and whether its pixels under a clip are its unclipped pixels inside the
// clip. Plain C++.

#include "chart/ChartTransform.h"
#include "chart/DrawItem.h"

#include <cstdint>

// Control pixels Left..Right-1 by Top..Bottom-1.
struct TPixelRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    bool Empty() const { return Left >= Right || Top >= Bottom; }
    void Unite(const TPixelRect& r);
    bool operator==(const TPixelRect&) const = default;
};

class TItemPixels {
public:
    // Every drawn position is kept within +-30000 pixels, so long lines are cut, never wrapped.
    static std::int32_t Clamp(std::int32_t v);

    struct TEnds {
        std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    };
    // The item's two points in control pixels, kept within +-30000.
    static TEnds Ends(const TDrawItem& item, const TChartTransform& transform);
    // How far a bar's depth reaches across (gx) and down (gy), as its faces are drawn.
    static void Slant(const TDrawItem& item, std::int32_t& gx, std::int32_t& gy);

    // Every control pixel the item can touch.
    static TPixelRect Bounds(const TDrawItem& item, const TChartTransform& transform);
    // Whether the item's pixels under a clip are its unclipped pixels inside the clip, so
    // that painting part of the picture again gives the whole picture's pixels: one-pixel
    // solid or clear pens, dots across or down within the area, lines, bars and slants that
    // run across, down or at 45 degrees. Qt draws wider and dashed pens itself, and its
    // pattern and rounding depend on the clip.
    static bool Local(const TDrawItem& item, const TChartTransform& transform,
                      const TPixelRect& area);
};
