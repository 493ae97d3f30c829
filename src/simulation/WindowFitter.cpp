#include "simulation/WindowFitter.h"

#include "simulation/WindowZoom.h"

#include <QScreen>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// The lowest the layout is squeezed to in a maximised window zoomed in by the keys.
constexpr int LeastLayoutHeight = 480;
// Before the window manager has framed the window, its frame is taken to be this large (a
// title bar and thin borders, as common frames are at most).
constexpr QMargins GuessedFrame(8, 32, 8, 8);
// No content is drawn smaller than this.
constexpr double SmallestZoom = 0.05;

TWindowZoom::TFrame frameOf(const QMargins& m) {
    return {m.left(), m.top(), m.right(), m.bottom()};
}

} // namespace

TWindowFitter::TWindowFitter(QWidget& window, std::function<void()> rearrangeContent)
    : w(window), rearrange(std::move(rearrangeContent)) {}

bool TWindowFitter::maximised() const {
    return (w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

double TWindowFitter::Wanted() const {
    const double fit = w.size() == keyZoomSize ? keyZoom : TWindowZoom::Fit(w.width(), w.height());
    if (!stateZoom || !maximised())
        return fit;
    // Zoomed in no further than the layout can be squeezed.
    const double most = std::min(static_cast<double>(w.width()) / TWindowZoom::BaseWidth,
                                 static_cast<double>(w.height()) / LeastLayoutHeight);
    return std::clamp(std::min(*stateZoom, most), SmallestZoom, TWindowZoom::MaxZoom);
}

void TWindowFitter::ZoomBy(int steps, double current) {
    const double wanted =
        std::clamp(steps > 0 ? TWindowZoom::StepUp(current) : TWindowZoom::StepDown(current),
                   TWindowZoom::MinZoom, TWindowZoom::MaxZoom);
    if (maximised()) {
        stateZoom = wanted;
        rearrange();
        return;
    }
    const double z = fitting(wanted);
    // Zooming in on a window the screen cannot hold larger: it stays as it is.
    if ((steps > 0 && z <= current) || (steps < 0 && z >= current))
        return;
    resizeTo(z);
}

void TWindowFitter::Reset() {
    stateZoom.reset();
    if (maximised())
        w.showNormal();
    resizeTo(fitting(1.0));
}

void TWindowFitter::PlaceFirst() {
    const QScreen* screen = w.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const double z = fitting(1.0);
    if (z < 1.0) {
        const TWindowZoom::TSize size = TWindowZoom::ClientSize(z);
        const TWindowZoom::TSize least = TWindowZoom::ClientSize(std::min(z, TWindowZoom::MinZoom));
        w.setMinimumSize(least.Width, least.Height);
        w.resize(size.Width, size.Height);
    }
    w.move(area.center() - w.rect().center());
    // Centred, and the frame wholly on the area.
    const QSize frame = w.size().grownBy(frameMargins());
    w.move(std::clamp(w.pos().x(), area.left(),
                      std::max(area.left(), area.right() + 1 - frame.width())),
           std::clamp(w.pos().y(), area.top(),
                      std::max(area.top(), area.bottom() + 1 - frame.height())));
}

void TWindowFitter::Moved() {
    if (!frameChecked && w.isVisible() && w.frameGeometry() != w.geometry()) {
        frameChecked = true;
        onScreen(Wanted());
    }
}

void TWindowFitter::StateChanged() {
    if (!maximised() && stateZoom) {
        stateZoom.reset(); // a normal window's size says its zoom
        rearrange();
    }
}

bool TWindowFitter::Wheel(QWheelEvent* event, double current) {
    if (!event->modifiers().testFlag(Qt::ControlModifier))
        return false;
    // A notch is 120; finer wheels add up to one.
    wheelAngle = std::clamp(wheelAngle + event->angleDelta().y(), -1200, 1200);
    for (int i = 0; i < 10 && std::abs(wheelAngle) >= 120; ++i) {
        const int step = wheelAngle > 0 ? 1 : -1;
        wheelAngle -= 120 * step;
        ZoomBy(step, current);
        current = Wanted();
    }
    event->accept();
    return true;
}

QMargins TWindowFitter::frameMargins() const {
    const QRect frame = w.frameGeometry();
    const QRect inner = w.geometry();
    if (!w.isVisible() || frame == inner)
        return GuessedFrame;
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                    frame.right() - inner.right(), frame.bottom() - inner.bottom());
}

double TWindowFitter::fitting(double wanted) const {
    const QScreen* s = w.screen();
    if (!s)
        return wanted;
    const QRect area = s->availableGeometry();
    return TWindowZoom::Fitting(wanted, area.width(), area.height(), frameOf(frameMargins()));
}

void TWindowFitter::resizeTo(double z) {
    const TWindowZoom::TSize size = TWindowZoom::ClientSize(z);
    keyZoom = z;
    keyZoomSize = QSize(size.Width, size.Height);
    if (w.size() == keyZoomSize)
        rearrange(); // the same size, perhaps another zoom
    w.resize(keyZoomSize);
    if (w.isVisible())
        onScreen(z);
}

void TWindowFitter::onScreen(double current) {
    const QScreen* s = w.screen();
    if (!s ||
        (w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    const QRect area = s->availableGeometry();
    const QMargins m = frameMargins();
    const QSize outer = w.size().grownBy(m);
    if (outer.width() > area.width() || outer.height() > area.height()) {
        const TWindowZoom::TSize size = TWindowZoom::ClientSize(fitting(current));
        w.setMinimumSize(std::min(w.minimumWidth(), size.Width),
                         std::min(w.minimumHeight(), size.Height));
        w.resize(size.Width, size.Height);
    }
    // The frame's top left corner (the window's position) where the whole frame lies on the
    // area.
    const QSize frame = w.size().grownBy(m);
    const QPoint at = w.pos();
    const int x =
        std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int y =
        std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    if (QPoint(x, y) != at)
        w.move(x, y);
}
