// The pixel rules of an item: how far it reaches, and which items a clip could draw
// differently (Qt's own wide and dashed pens, slopes that are not 45 degrees).

#include "chart/ItemPixels.h"
#include "HistogramItems.h"
#include "platform/GraphicsTypes.h"

#include <gtest/gtest.h>

namespace {

using histogram_items::histogram;
using histogram_items::line;

bool covers(const TPixelRect& r, int x, int y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

} // namespace

TEST(ItemPixels, ABarReachesAsFarAsItsDepth) {
    const TChartTransform t = histogram();
    TDrawItem bar;
    bar.Kind = dkBar3D;
    bar.X1 = 5;
    bar.X2 = 6;
    bar.Y1 = 0;
    bar.Y2 = 5;
    bar.Layer = 1;
    bar.Depth = 10;
    bar.Angle = 45;
    const TPixelRect r = TItemPixels::Bounds(bar, t);
    std::int32_t right = 0, top = 0;
    t.WorldToPixel(1, 6, 5, right, top);
    EXPECT_TRUE(covers(r, right + 7, top - 7)); // the far corner of the top face
}

TEST(ItemPixels, ItemsThatAClipCouldChangeAreNotLocal) {
    const TChartTransform t = histogram();
    const TPixelRect area{50, 6, 471, 251};
    EXPECT_TRUE(TItemPixels::Local(line(10), t, area));
    EXPECT_TRUE(TItemPixels::Local(line(10, psDot), t, area)); // dots down, inside the area
    EXPECT_FALSE(TItemPixels::Local(line(10, psDash), t, area));
    EXPECT_TRUE(TItemPixels::Local(line(10, psClear), t, area));
    // A pen style past the last is drawn as the last (inside frame, solid).
    EXPECT_TRUE(TItemPixels::Local(line(10, 200), t, area));
    TDrawItem wide = line(10);
    wide.LineWidth = 3;
    EXPECT_FALSE(TItemPixels::Local(wide, t, area));
    TDrawItem slope = line(10);
    slope.X2 = 13; // three units across, one up: not 45 degrees
    EXPECT_FALSE(TItemPixels::Local(slope, t, area));
}
