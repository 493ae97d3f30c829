// Which part of the data area a redraw paints: nothing when the items are the same, the old
// and the new place of a changed item, and everything when an item could be drawn
// differently under a clip or the picture was forgotten.

#include "chart/ChartDamage.h"
#include "HistogramItems.h"

#include <gtest/gtest.h>

namespace {

using histogram_items::histogram;
using histogram_items::line;

// The list filled anew, as a chart fills it at every drawing.
const TDisplayList& refill(TDisplayList& l, std::initializer_list<TDrawItem> items) {
    l.Clear();
    for (const TDrawItem& it : items) {
        l.Add(it);
    }
    return l;
}

bool covers(const TPixelRect& r, int x, int y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

} // namespace

TEST(ChartDamage, OnlyChangedItemsBeforeAndAfter) {
    const TChartTransform t = histogram();
    const TPixelRect area{50, 6, 471, 251};
    TChartDamage d;
    TDisplayList l;
    EXPECT_FALSE(d.Next(refill(l, {line(10), line(20)}), t, area)); // nothing drawn yet: all
    const auto same = d.Next(refill(l, {line(10), line(20)}), t, area);
    ASSERT_TRUE(same);
    EXPECT_TRUE(same->Empty());
    const auto moved = d.Next(refill(l, {line(10), line(21)}), t, area);
    ASSERT_TRUE(moved);
    std::int32_t x20 = 0, x21 = 0, x10 = 0, y = 0;
    t.WorldToPixel(1, 20, 1.5, x20, y);
    t.WorldToPixel(1, 21, 1.5, x21, y);
    t.WorldToPixel(1, 10, 1.5, x10, y);
    EXPECT_TRUE(covers(*moved, x20, y) && covers(*moved, x21, y));
    EXPECT_FALSE(covers(*moved, x10, y)); // the unchanged line is not painted again
    // A removed item is painted away; an added one is painted.
    const auto removed = d.Next(refill(l, {line(10)}), t, area);
    ASSERT_TRUE(removed);
    EXPECT_TRUE(covers(*removed, x21, y));
    d.Invalidate();
    EXPECT_FALSE(d.Next(refill(l, {line(10)}), t, area));
}

TEST(ChartDamage, ItemsThatAClipCouldChangeAreDrawnWhole) {
    const TChartTransform t = histogram();
    const TPixelRect area{50, 6, 471, 251};
    TDrawItem wide = line(10);
    wide.LineWidth = 3;

    TChartDamage d;
    TDisplayList l;
    d.Next(refill(l, {line(10)}), t, area);
    EXPECT_FALSE(d.Next(refill(l, {line(10), wide}), t, area)); // a wide line comes: all
    EXPECT_FALSE(d.Next(refill(l, {line(10), wide}), t, area)); // and while it stays
    const auto back = d.Next(refill(l, {line(10)}), t, area);
    EXPECT_FALSE(back); // the picture had a wide line: drawn whole once more
    const auto after = d.Next(refill(l, {line(10)}), t, area);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->Empty());
}

// The list notes what changed as the items are added; a picture that did not see the fill
// before (it skipped one, or shows another list) is drawn whole, and one that saw part of
// this fill gets the items added since.
TEST(ChartDamage, TheListSaysWhatChangedSinceThePictureWasDrawn) {
    const TChartTransform t = histogram();
    const TPixelRect area{50, 6, 471, 251};
    TDisplayList l;
    refill(l, {line(10), line(20), line(30)});
    refill(l, {line(10), line(21)});
    ASSERT_EQ(l.Changes().size(), 1u);
    EXPECT_EQ(l.Changes()[0].Index, 1);
    ASSERT_TRUE(l.Changes()[0].Before);
    EXPECT_EQ(l.Changes()[0].Before->X1, 20);
    EXPECT_EQ(l.PreviousCount(), 3);
    EXPECT_EQ(l.PreviousItem(2).X1, 30); // gone since, still readable

    TChartDamage d;
    d.Next(l, t, area);
    l.Add(line(40)); // the same fill, grown
    std::int32_t x40 = 0, x10 = 0, y = 0;
    t.WorldToPixel(1, 40, 1.5, x40, y);
    t.WorldToPixel(1, 10, 1.5, x10, y);
    const auto grown = d.Next(l, t, area);
    ASSERT_TRUE(grown);
    EXPECT_TRUE(covers(*grown, x40, y));
    EXPECT_FALSE(covers(*grown, x10, y));

    refill(l, {line(10)});
    refill(l, {line(10)}); // a fill the picture never saw
    EXPECT_FALSE(d.Next(l, t, area));
    TDisplayList other;
    refill(other, {line(10)});
    EXPECT_FALSE(d.Next(other, t, area)); // another list
    const TDisplayList copy = other;
    EXPECT_NE(copy.Id(), other.Id());
}
