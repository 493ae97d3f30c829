#pragma once
// The histogram's pointer in the lesson: a press picks the mark nearest to it, moving with
// the button held moves the picked value, the release puts it down there. A click that moves
// less than the platform's drag distance keeps click, move, click. Touches reach it as the
// left button (the chart's touch mode), so a tap picks and a touch drag moves.

#include <QPoint>
#include <Qt>

class TFrmMeasLoc;

class TLessonPointer {
public:
    explicit TLessonPointer(TFrmMeasLoc& window);

    // The histogram's OnMouseDown, OnMouseMove and OnMouseUp, in its pixels.
    void Press(Qt::MouseButton button, int x, int y);
    // Whether the move belonged to a press (a drag, or the jitter of a click): the window's
    // own pointer move then leaves it alone.
    bool Move(Qt::MouseButtons buttons, int x, int y);
    void Release(Qt::MouseButton button, int x, int y);
    // Whether the click that follows a release was this pointer's already: the press that
    // picked, or a drag that put the value down. Asking forgets it.
    bool TakeClick();
    // Whether a press is held and has moved beyond the drag distance.
    bool Dragging() const { return dragging; }

private:
    double worldX(int x, int y) const;

    TFrmMeasLoc& w;
    bool pressed = false;
    bool dragging = false;
    bool clickTaken = false;
    QPoint pressedAt;
};
