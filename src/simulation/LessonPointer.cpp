/*
 * Turns the histogram's left-button press, move and release into the lesson's pick, move and
 * put-down. It tracks whether a press is held, whether it has become a drag, and whether the click
 * that follows was already handled. Press picks in step 1, a drag in step 2 moves the picked
 * value, and the release of a drag puts it down. TakeClick lets the window's click handler skip a
 * click this pointer has acted on.
 */
#include "simulation/LessonPointer.h"

#include "chart/RChart.h"
#include "simulation/Measloc.h"

#include <QGuiApplication>
#include <QStyleHints>

TLessonPointer::TLessonPointer(TFrmMeasLoc& window) : w(window) {}

double TLessonPointer::worldX(int x, int y) const {
    double wx = 0.0, wy = 0.0;
    w.RChart1->PixelToWorld(w.RChart1->ActiveLayer(), x, y, wx, wy);
    return wx;
}

void TLessonPointer::Press(Qt::MouseButton button, int x, int y) {
    if (button != Qt::LeftButton)
        return;
    pressed = true;
    dragging = false;
    clickTaken = false;
    pressedAt = QPoint(x, y);
    if (w.LessonStep() == 1) {
        double wx = 0.0, wy = 0.0;
        w.RChart1->PixelToWorld(w.RChart1->ActiveLayer(), x, y, wx, wy);
        w.PickNearest(wx, wy);
        // The release of this press completes the pick, not a put-down.
        clickTaken = w.LessonStep() == 2;
    }
}

bool TLessonPointer::Move(Qt::MouseButtons buttons, int x, int y) {
    if (!pressed)
        return false;
    if (!buttons.testFlag(Qt::LeftButton)) {
        // The release went elsewhere (another window took the pointer): this is a plain move.
        pressed = false;
        dragging = false;
        return false;
    }
    // With a drag distance of 10, a move from (100,50) to (104,53) has Manhattan length 7 and
    // stays a click. A move to (106,55) reaches 11 and starts a drag.
    if (!dragging && (QPoint(x, y) - pressedAt).manhattanLength() >=
                         QGuiApplication::styleHints()->startDragDistance())
        dragging = true;
    if (dragging && w.LessonStep() == 2)
        w.MovePickedTo(worldX(x, y));
    return true;
}

void TLessonPointer::Release(Qt::MouseButton button, int x, int y) {
    if (button != Qt::LeftButton || !pressed)
        return;
    pressed = false;
    // A release without a drag leaves clickTaken as Press set it. A click that picked still counts
    // as taken, and a plain click is left to the window.
    if (!dragging)
        return;
    dragging = false;
    if (w.LessonStep() == 2) {
        // The value is moved to the release point first, so it is put down where the button came
        // up, even if no move event reported that spot.
        w.MovePickedTo(worldX(x, y));
        w.PutDown();
    }
    clickTaken = true;
}

bool TLessonPointer::TakeClick() {
    const bool taken = clickTaken;
    clickTaken = false;
    return taken;
}
