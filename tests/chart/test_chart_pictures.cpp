// The chart's kept pictures at a scale factor that is not whole: a picture's last device
// column and row lie half outside its logical pixels, yet every device pixel of the
// control's picture and of the window's image is painted.

#include "chart/ChartPictures.h"
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Paints the whole control and the data area in plain colours.
struct TPlainPainter final : TChartPictures::IPainter {
    QSize control;
    void PaintOuterArea(Canvas& c) override {
        c.SetPenColor(clRed);
        c.SetBrushColor(clRed);
        c.Rectangle(0, 0, control.width(), control.height());
    }
    void PaintDataArea(Canvas& c, int ox, int oy) override {
        c.SetPenColor(clBlue);
        c.SetBrushColor(clBlue);
        c.Rectangle(ox, oy, ox + 40, oy + 30);
    }
    void PaintCrossHairs(QImage&, int, int) override {}
    void ShowPart(const QRect&) override {}
};

// Device pixels of `img` that are not `colour` outside `except` (device pixels).
int otherPixels(const QImage& img, TColor colour, const QRect& except) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += !except.contains(x, y) && FromQRgb(img.pixel(x, y)) != colour;
    return n;
}

} // namespace

TEST(ChartPictures, EveryDevicePixelIsPaintedAtOneAndAHalf) {
    TDisplayList items;
    TChartTransform transform;
    TPlainPainter painter;
    for (QSize control : {QSize(281, 201), QSize(280, 200), QSize(97, 33)}) {
        painter.control = control;
        TChartPictures pictures(painter);
        TChartPictures::TKey key;
        key.Ratio = 1.5;
        const TChartPictures::TRepaint r{.Key = key,
                                         .Control = control,
                                         .Area = QRect(10, 10, 40, 30),
                                         .WindColor = clBlack,
                                         .ScalesListened = false,
                                         .DataListened = false,
                                         .PartialSafe = true,
                                         .Items = items,
                                         .Transform = transform};
        for (int pass = 0; pass < 2; ++pass) {
            // The first makes every picture anew, the second keeps them.
            pictures.Full(r);
            const QRect area(15, 15, 60, 45);
            EXPECT_EQ(otherPixels(pictures.Control(), clRed, area), 0) << control.width();
            EXPECT_EQ(otherPixels(pictures.Window(), clRed, area), 0) << control.width();
        }
    }
}
