#include "simulation/WindowZoom.h"

#include "numerics/Conversions.h"

#include <algorithm>
#include <cmath>

namespace {

// Zooms closer than this are one: 666 x 0.67 and a client size measured back from it differ
// by rounding only.
constexpr double Tolerance = 0.005;
// No layout is drawn smaller than this, however small the area.
constexpr double SmallestZoom = 0.05;

int rounded(double v) {
    return std::max(0, RoundInt32(v));
}

} // namespace

double TWindowZoom::Fit(int width, int height) {
    // A window manager may round a window's size (to its size increments, to whole device
    // pixels at a scale factor): within a pixel of a step's size, the content has that step,
    // so 100 % stays 100 % and draws the default picture.
    for (const double s : Steps) {
        const TSize size = ClientSize(s);
        if (std::abs(size.Width - width) <= 1 && std::abs(size.Height - height) <= 1)
            return s;
    }
    const double z =
        std::min(static_cast<double>(width) / BaseWidth, static_cast<double>(height) / BaseHeight);
    return std::isfinite(z) ? std::max(z, SmallestZoom) : 1.0;
}

TWindowZoom::TSize TWindowZoom::ClientSize(double zoom) {
    return {rounded(BaseWidth * zoom), rounded(BaseHeight * zoom)};
}

TWindowZoom::TSize TWindowZoom::Logical(int width, int height, double zoom) {
    if (!std::isfinite(zoom) || zoom < SmallestZoom)
        zoom = 1.0;
    const auto cover = [zoom](int v) {
        return std::max(0, CheckedInt32(std::ceil(v / zoom - 1e-6)));
    };
    return {cover(width), cover(height)};
}

double TWindowZoom::StepUp(double zoom) {
    for (const double s : Steps) {
        if (s > zoom + Tolerance)
            return s;
    }
    return std::max(zoom, Steps.back());
}

double TWindowZoom::StepDown(double zoom) {
    for (auto s = Steps.rbegin(); s != Steps.rend(); ++s) {
        if (*s < zoom - Tolerance)
            return *s;
    }
    return std::min(zoom, Steps.front());
}

double TWindowZoom::Fitting(double wanted, int availableWidth, int availableHeight,
                            const TFrame& frame) {
    const int w = availableWidth - frame.Left - frame.Right;
    const int h = availableHeight - frame.Top - frame.Bottom;
    if (w <= 0 || h <= 0)
        return MinZoom;
    double z = std::min(wanted, Fit(w, h));
    // The client size is rounded: step down until the rounded size fits, a pixel at a time.
    for (int i = 0; i < 64 && z > SmallestZoom; ++i) {
        const TSize s = ClientSize(z);
        if (s.Width <= w && s.Height <= h)
            break;
        z -= 1.0 / BaseWidth;
    }
    return std::max(z, SmallestZoom);
}
