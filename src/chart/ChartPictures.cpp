#include "chart/ChartPictures.h"

#include "platform/Canvas.h"
#include "platform/PixelRaster.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The device size of a picture of `size` logical pixels.
QSize deviceSize(QSize size, qreal ratio) {
    return QSize(static_cast<int>(std::ceil(std::max(size.width(), 1) * ratio)),
                 static_cast<int>(std::ceil(std::max(size.height(), 1) * ratio)));
}

// Whether `img` is a picture of `size` logical pixels at that ratio.
bool sized(const QImage& img, QSize size, qreal ratio) {
    return !img.isNull() && img.size() == deviceSize(size, ratio) &&
           img.devicePixelRatio() == ratio;
}

// Makes `img` an off-screen picture of `size` logical pixels at the screen's resolution;
// true when it had to be made anew (its pixels are undefined then).
bool fit(QImage& img, QSize size, qreal ratio) {
    const QSize device = deviceSize(size, ratio);
    if (sized(img, size, ratio)) {
        return false;
    }
    img = QImage(device, QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    return true;
}

TPixelRect pixelRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

QRect qRect(const TPixelRect& r) {
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

// The part of `area` to paint: nothing, where items changed, or all of it.
QRect part(const std::optional<TPixelRect>& damage, const QRect& area) {
    if (!damage) {
        return area;
    }
    return damage->Empty() ? QRect() : qRect(*damage) & area;
}

// At a ratio that is not whole, a picture's last device column and row lie half outside its
// logical pixels, so no logical drawing reaches them: they take the colour of the column and
// row beside them.
void fillDeviceEdges(QImage& img, QSize logical) {
    const int w = static_cast<int>(std::ceil(logical.width() * img.devicePixelRatio() - 0.5));
    const int h = static_cast<int>(std::ceil(logical.height() * img.devicePixelRatio() - 0.5));
    if (w <= 0 || h <= 0 || w > img.width() || h > img.height() || img.depth() != 32)
        return;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        std::fill(line + w, line + img.width(), line[w - 1]);
    }
    for (int y = h; y < img.height(); ++y)
        std::copy_n(img.constScanLine(h - 1), img.bytesPerLine(), img.scanLine(y));
}

} // namespace

QRect TChartPictures::paintArea(const TRepaint& r) {
    const bool fresh = fit(chartAreaBitmap, r.Area.size(), r.Ratio);
    if (fresh || !areaCurrent || !r.PartialSafe) {
        areaDamage.Invalidate();
    }
    // Current from here: a change while the data area is painted is drawn again next time.
    areaCurrent = true;
    // In the data area's own pixels.
    const QRect changed = part(areaDamage.Next(r.Items, r.Transform, pixelRect(r.Area)), r.Area)
                              .translated(-r.Area.left(), -r.Area.top());
    if (!changed.isEmpty()) {
        Canvas c(chartAreaBitmap);
        c.SetClipRect(changed.left(), changed.top(), changed.right() + 1, changed.bottom() + 1);
        chart.PaintDataArea(c, 0, 0);
    }
    if (!r.PartialSafe) {
        areaDamage.Invalidate(); // the picture holds more than the items: drawn whole next
    }
    return changed;
}

void TChartPictures::Full(const TRepaint& r) {
    const bool fresh = fit(controlBitmap, r.Control, r.Ratio);
    // The outer area is drawn again only when something it shows has changed, or a listener
    // draws on it or drew on it; it covers the data area, which then comes whole from its
    // own picture.
    const bool outerNew = fresh || !controlCurrent || r.ScalesListened || outerListened;
    // Current from here: a change while the outer area is painted is drawn again next time.
    controlCurrent = true;
    outerListened = r.ScalesListened;
    if (outerNew) {
        {
            Canvas outer(controlBitmap);
            chart.PaintOuterArea(outer);
        }
        fillDeviceEdges(controlBitmap, r.Control);
    }
    // The data area is always drawn in its own picture, so a full repaint and a data-area
    // redraw draw it alike, and nothing drawn there reaches beyond it.
    const QRect whole(QPoint(0, 0), r.Area.size());
    const QRect drawn = paintArea(r);
    const bool wholeArea = outerNew || !controlHasArea || !r.PartialSafe;
    const QRect copied = wholeArea ? whole : drawn;
    if (!copied.isEmpty()) {
        TPixelRaster(controlBitmap)
            .Copy(chartAreaBitmap, copied, r.Area.topLeft() + copied.topLeft());
    }
    controlHasArea = true;
    chart.PaintCrossHairs(controlBitmap, 0, 0);
    const QRect changed = copied.translated(r.Area.topLeft());
    if (outerNew || windowShows == TWindowShows::Unknown) {
        ToWindow(controlBitmap, 0, 0, r);
    } else {
        ToWindow(controlBitmap, 0, 0, r,
                 windowShows == TWindowShows::ControlPicture ? changed : r.Area);
    }
    windowShows = TWindowShows::ControlPicture;
}

void TChartPictures::DataArea(const TRepaint& r) {
    if (windowShows == TWindowShows::Unknown || !sized(windowImage, r.Control, r.Ratio) ||
        !sized(controlBitmap, r.Control, r.Ratio)) {
        // The window's image lacks the outer area (it is new, or was drawn on): all of the
        // control goes to the screen, not only the data area.
        Full(r);
        return;
    }
    const QRect changed = paintArea(r);
    // The control's picture no longer holds the data area as its own picture shows it.
    controlHasArea = false;
    chart.PaintCrossHairs(chartAreaBitmap, r.Area.left(), r.Area.top());
    if (!r.PartialSafe) {
        // Cross-hairs are drawn on the picture itself: it is drawn whole next time.
        areaDamage.Invalidate();
    }
    ToWindow(chartAreaBitmap, r.Area.left(), r.Area.top(), r,
             windowShows == TWindowShows::AreaPicture ? changed
                                                      : QRect(QPoint(0, 0), r.Area.size()));
    windowShows = TWindowShows::AreaPicture;
}

void TChartPictures::ToWindow(const QImage& picture, int x, int y, const TRepaint& r,
                              std::optional<QRect> part) {
    if (&picture == &controlBitmap && x == 0 && y == 0 && !part) {
        // The whole control's picture is taken as it is, every device pixel of it: the two
        // share their pixels until either is drawn on again, so the first display copies
        // nothing.
        windowImage = controlBitmap;
        chart.ShowPart(QRect(QPoint(0, 0), r.Control));
        return;
    }
    if (fit(windowImage, r.Control, r.Ratio)) {
        windowImage.fill(ToQColor(r.WindColor));
        WindowDrawnOn();
        part.reset(); // a new image shows nothing yet
    }
    const QRect p = part.value_or(QRect(QPoint(0, 0), picture.deviceIndependentSize().toSize()));
    if (p.isEmpty()) {
        return;
    }
    TPixelRaster(windowImage).Copy(picture, p, QPoint(x + p.left(), y + p.top()));
    chart.ShowPart(p.translated(x, y));
}

void TChartPictures::WindowDrawnOn() { windowShows = TWindowShows::Unknown; }

void TChartPictures::Shown(const QImage& picture) {
    if (windowShows == TWindowShows::Unknown) {
        return; // the outer area is still missing
    }
    windowShows = &picture == &controlBitmap     ? TWindowShows::ControlPicture
                  : &picture == &chartAreaBitmap ? TWindowShows::AreaPicture
                                                 : TWindowShows::Unknown;
}

bool TChartPictures::WindowFits(QSize control, qreal ratio) const {
    return sized(windowImage, control, ratio);
}

void TChartPictures::Blit(QPainter& p, const QRect& r, qreal zoom) const {
    // The image has the screen's resolution times the zoom, which makes its logical pixels
    // larger, not its device pixels: its device pixels go to the screen one for one.
    const qreal ratio = windowImage.devicePixelRatio() / (zoom > 0 ? zoom : 1.0);
    p.drawImage(QRectF(r), windowImage,
                QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
}
