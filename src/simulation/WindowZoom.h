#pragma once
// TWindowZoom, the main window's zoom arithmetic: how large the layout is drawn in a client
// area of a given size (filling it, proportions kept), the steps the zoom keys go through,
// and the largest zoom whose window lies on a screen's available area.

#include <array>

class TWindowZoom {
public:
    // The layout's size at 100 %, the window's client area.
    static constexpr int BaseWidth = 666;
    static constexpr int BaseHeight = 538;
    // The zoom keys' limits; a window that would not fit the screen even at the lower one
    // opens smaller still.
    static constexpr double MinZoom = 0.5;
    static constexpr double MaxZoom = 3.0;
    static constexpr std::array<double, 13> Steps{0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                                  1.25, 1.5,  1.75, 2.0, 2.5, 3.0};

    struct TSize {
        int Width = 0;
        int Height = 0;
        bool operator==(const TSize&) const = default;
    };
    // The space a window's frame adds to its client area.
    struct TFrame {
        int Left = 0;
        int Top = 0;
        int Right = 0;
        int Bottom = 0;
    };

    // The zoom at which the layout fills a client area of width x height: the smaller of the
    // two ratios to the layout's size, so that the layout keeps its proportions and gets the
    // extra space along the other side. Within a pixel of a step's client size, that step.
    // At least a small positive number.
    static double Fit(int width, int height);
    // The client area of the layout at zoom z, each side rounded to the nearest pixel.
    static TSize ClientSize(double zoom);
    // The layout's size in its own (unzoomed) pixels when a client area of width x height
    // shows it at zoom z: enough of them to cover the area.
    static TSize Logical(int width, int height, double zoom);
    // The next step above z, or below it; z itself at the end of the steps. A zoom between
    // two steps goes to the nearer one in the direction asked.
    static double StepUp(double zoom);
    static double StepDown(double zoom);
    // The largest zoom, at most `wanted`, whose window (client and frame) lies within an
    // available area of width x height; MinZoom and below when nothing larger fits.
    static double Fitting(double wanted, int availableWidth, int availableHeight,
                          const TFrame& frame);
};
