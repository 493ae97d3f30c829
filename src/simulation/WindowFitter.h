#pragma once
// TWindowFitter keeps the main window on its screen and says at what zoom its content is
// drawn: the first placement (zoomed out where the screen is too small), the zoom keys' and
// the wheel's steps (a normal window resized, a maximised one zoomed within), and the
// window manager's frame, which must lie on the screen's free area too.

#include <QMargins>
#include <QSize>

#include <functional>
#include <optional>

class QWheelEvent;
class QWidget;

class TWindowFitter {
public:
    // `rearrange` lays the window's content out again at Wanted().
    TWindowFitter(QWidget& window, std::function<void()> rearrange);

    // The zoom for the window's size and state: the key's step at the size it gave, a
    // maximised window's chosen zoom, else the zoom that fills the client area.
    double Wanted() const;
    // A zoom step in (1) or out (-1) from the zoom the content has now.
    void ZoomBy(int steps, double current);
    // 100 % and the layout's size (a normal window again).
    void Reset();
    // Before the first display: the largest zoom up to 100 % whose window and frame fit the
    // screen's free area, the window centred there.
    void PlaceFirst();
    // The window moved: once the window manager has framed it, the frame must fit as well.
    void Moved();
    // The window's state changed (maximised, normal, ...).
    void StateChanged();
    // Ctrl with the wheel: a step per notch; false for a wheel without Ctrl.
    bool Wheel(QWheelEvent* event, double current);

private:
    bool maximised() const;
    // The space the window's frame takes: the window manager's once it is known, else a
    // frame as large as common ones, so that the first placement leaves room for it.
    QMargins frameMargins() const;
    // The largest zoom up to `wanted` whose window fits the screen's free area.
    double fitting(double wanted) const;
    // Gives a normal window the client size of zoom z, on the screen.
    void resizeTo(double z);
    // Brings the window's frame onto the screen's free area, zooming it out as far as that
    // takes; never enlarges it.
    void onScreen(double current);

    QWidget& w;
    std::function<void()> rearrange;
    // The zoom the keys chose for a maximised or full-screen window.
    std::optional<double> stateZoom;
    // The zoom a key gave a normal window and the size it gave it for that zoom: at that
    // size the content has that zoom exactly, not the one the rounded size would give.
    double keyZoom = 1.0;
    QSize keyZoomSize;
    // Whether the window was checked against the screen once its frame was known.
    bool frameChecked = false;
    int wheelAngle = 0;
};
