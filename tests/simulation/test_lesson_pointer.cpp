// The histogram's pointer through real pointer and touch events on the offscreen platform:
// a press picks the mark nearest to it, moving with the button held moves that value, the
// release puts it down at the release point; a click keeps click, move, click; a touch does
// what the button does, once; and undo takes a whole press-drag-release back.

#include "LessonWindow.h"

#include "simulation/Lesson.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointingDevice>
#include <QStyleHints>

#include <cmath>
#include <memory>

namespace {

class Pointer : public LessonWindow {
public:
    Pointer() : LessonWindow(20240613u) {
        EXPECT_TRUE(ok);
        w().SBNext->click();
    }
    QWindow* handle() { return window->windowHandle(); }
    // The world x of the histogram's pixel under a window point: where a release there puts
    // the value.
    double worldXAt(QPoint windowPoint) {
        const QPoint p = window->RChart1->mapFrom(window.get(), windowPoint);
        double x = 0, y = 0;
        window->RChart1->PixelToWorld(1, p.x(), p.y(), x, y);
        return x;
    }
    // The value picked now, or NaN.
    double picked() {
        const std::int32_t p = w().Model().SelectedSample();
        return p >= 1 ? w().Model().SampleData(p) : std::nan("");
    }
    // The largest value: no other mark stands within a few pixels of it in these samples.
    std::int32_t largest() {
        std::int32_t best = 1;
        for (std::int32_t p = 2; p <= w().Model().SampleCount(); ++p)
            if (w().Model().SampleData(p) > w().Model().SampleData(best))
                best = p;
        return best;
    }
};

int dragDistance() {
    return QGuiApplication::styleHints()->startDragDistance();
}

} // namespace

TEST(LessonPointer, PressDragReleaseMovesThePressedValueToTheReleasePointAndUndoTakesItBack) {
    Pointer l;
    TFrmMeasLoc& w = l.w();
    const std::int32_t position = l.largest();
    const double value = w.Model().SampleData(position);
    const TMeasureRange meanBefore = w.Model().MeasureRange(msMean);
    const QPoint start = l.onChart(value, -1.0);
    l.moveTo(2.0, -1.5); // the pointer was elsewhere before: the press alone picks
    QTest::mousePress(l.handle(), Qt::LeftButton, {}, start);
    EXPECT_EQ(w.LessonStep(), 2);
    EXPECT_EQ(w.Model().SelectedSample(), position);

    // Within the drag distance nothing moves: it may still become a click.
    QTest::mouseMove(l.handle(), start + QPoint(dragDistance() / 2, 0));
    EXPECT_EQ(l.picked(), value);
    // Beyond it the value follows the pointer, across other marks, at once.
    for (int i = 1; i <= 10; ++i) {
        const QPoint at = l.onChart(value + (3.0 - value) * i / 10.0, -1.5 - 0.05 * i);
        QTest::mouseMove(l.handle(), at);
        EXPECT_EQ(l.picked(), w.Lesson().ValueRange.Clamp(l.worldXAt(at)));
        EXPECT_EQ(w.Model().SelectedSample(), position);
    }
    const QPoint end = l.onChart(2.5, -1.2);
    QTest::mouseRelease(l.handle(), Qt::LeftButton, {}, end);
    EXPECT_EQ(w.LessonStep(), 1);
    EXPECT_EQ(w.Model().SelectedSample(), 0);
    EXPECT_EQ(w.Model().SampleData(position), l.worldXAt(end));
    EXPECT_LT(w.Model().MeasureRange(msMean).Min, meanBefore.Min);
    // Put down: a move without the button leaves it where it is.
    l.moveTo(10.0, -1.5);
    l.moveTo(11.0, -1.6);
    EXPECT_EQ(w.Model().SampleData(position), l.worldXAt(end));

    // One Ctrl+Z takes back the whole press-drag-release, bands and all.
    l.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.Model().SampleData(position), value);
    EXPECT_EQ(w.Model().MeasureRange(msMean).Min, meanBefore.Min);
    EXPECT_EQ(w.Model().MeasureRange(msMean).Max, meanBefore.Max);
    EXPECT_FALSE(w.Lesson().CanUndo());

    // Dragged beyond the chart the value stops at the end of the range.
    QTest::mousePress(l.handle(), Qt::LeftButton, {}, start);
    QTest::mouseMove(l.handle(), start + QPoint(3 * dragDistance(), 0));
    QTest::mouseMove(l.handle(), QPoint(w.width() - 2, start.y()));
    QTest::mouseRelease(l.handle(), Qt::LeftButton, {}, QPoint(w.width() - 1, start.y()));
    EXPECT_EQ(w.Model().SampleData(position), TLesson::ValueRange.High);
    EXPECT_EQ(w.LessonStep(), 1);
}

TEST(LessonPointer, AClickKeepsClickMoveClickWithThePressedMark) {
    Pointer l;
    TFrmMeasLoc& w = l.w();
    const std::int32_t position = l.largest();
    const double value = w.Model().SampleData(position);
    // Pressed at the mark and released a little aside, within the drag distance: the pressed
    // mark is picked, whatever lies nearest to the release.
    const QPoint start = l.onChart(value, -1.0);
    QTest::mouseMove(l.handle(), start);
    QTest::mousePress(l.handle(), Qt::LeftButton, {}, start);
    QTest::mouseMove(l.handle(), start - QPoint(dragDistance() - 1, 0));
    QTest::mouseRelease(l.handle(), Qt::LeftButton, {}, start - QPoint(dragDistance() - 1, 0));
    EXPECT_EQ(w.LessonStep(), 2);
    EXPECT_EQ(w.Model().SelectedSample(), position);
    EXPECT_EQ(l.picked(), value);

    // Then the value follows the pointer without a button (a move behind), and the next click
    // puts it down.
    l.moveTo(12.0, -1.5);
    l.moveTo(13.0, -1.6);
    EXPECT_NEAR(l.picked(), 12.0, 0.1);
    l.clickAt(14.0, -1.5);
    EXPECT_EQ(w.LessonStep(), 1);
    EXPECT_NEAR(w.Model().SampleData(position), 13.0, 0.1);
    EXPECT_EQ(w.Model().SelectedSample(), 0);
    // A click with another button picks nothing.
    QTest::mouseClick(l.handle(), Qt::MiddleButton, {}, l.onChart(value, -1.0));
    EXPECT_EQ(w.LessonStep(), 1);
}

TEST(LessonPointer, TouchesDoWhatTheButtonDoesOnce) {
    Pointer l;
    TFrmMeasLoc& w = l.w();
    // The test's own device: it is the caller's to delete.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice* screen = device.get();
    const std::int32_t position = l.largest();
    const double value = w.Model().SampleData(position);

    // A tap picks; a second tap puts it down where it was. A mouse click made from a tap
    // would have put it down at once.
    const QPoint mark = l.onChart(value, -1.0);
    QTest::touchEvent(l.handle(), screen).press(0, mark);
    QTest::touchEvent(l.handle(), screen).release(0, mark);
    EXPECT_EQ(w.LessonStep(), 2);
    EXPECT_EQ(w.Model().SelectedSample(), position);
    QTest::touchEvent(l.handle(), screen).press(0, l.onChart(5.0, -1.5));
    QTest::touchEvent(l.handle(), screen).release(0, l.onChart(5.0, -1.5));
    EXPECT_EQ(w.LessonStep(), 1);
    EXPECT_EQ(w.Model().SampleData(position), value);
    EXPECT_FALSE(w.Lesson().CanUndo());

    // A touch drag moves it with the finger, and lifting the finger puts it down there.
    QTest::touchEvent(l.handle(), screen).press(0, mark);
    QPoint at = mark;
    for (int i = 1; i <= 10; ++i) {
        at = l.onChart(value + (1.0 - value) * i / 10.0, -1.5);
        QTest::touchEvent(l.handle(), screen).move(0, at);
        EXPECT_EQ(l.picked(), l.worldXAt(at));
    }
    QTest::touchEvent(l.handle(), screen).release(0, at);
    EXPECT_EQ(w.LessonStep(), 1);
    EXPECT_EQ(w.Model().SampleData(position), l.worldXAt(at));
    l.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.Model().SampleData(position), value);
}
