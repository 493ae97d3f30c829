// The chart's kept pictures at a scale factor that is not whole: a picture's last device
// column and row lie half outside its logical pixels, yet every device pixel of the
// control's picture and of the window's image is painted; the data area looks the same
// whether a full repaint or a data-area redraw drew it, and nothing of it, not even a wide
// or dashed pen that Qt draws itself, reaches beyond it.

#include "chart/ChartPictures.h"
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace {

// Paints the whole control and the data area in plain colours.
struct TPlainPainter final : TChartPictures::IPainter {
    QSize control;
    void PaintOuterArea(Canvas& c) override {
        c.SetPenColor(clRed);
        c.SetBrushColor(clRed);
        c.Rectangle(0, 0, control.width(), control.height());
    }
    bool lines = false;
    void PaintDataArea(Canvas& c, int ox, int oy) override {
        c.SetPenColor(clBlue);
        c.SetBrushColor(clBlue);
        c.Rectangle(ox, oy, ox + 40, oy + 30);
        if (!lines)
            return;
        // A sloped dashed line, and a wide one along the right edge.
        c.SetPenColor(clYellow);
        c.SetPenStyle(psDash);
        c.MoveTo(ox + 1, oy + 2);
        c.LineTo(ox + 38, oy + 27);
        c.SetPenStyle(psSolid);
        c.SetPenWidth(3);
        c.MoveTo(ox + 39, oy);
        c.LineTo(ox + 39, oy + 30);
        c.SetPenWidth(1);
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

// A repaint at a device ratio of 1.5 with nobody listening, as the lesson's charts draw.
TChartPictures::TRepaint atOneAndAHalf(QSize control, QRect area, const TDisplayList& items,
                                       const TChartTransform& transform) {
    return TChartPictures::TRepaint{.Control = control,
                                    .Area = area,
                                    .Ratio = 1.5,
                                    .WindColor = clBlack,
                                    .ScalesListened = false,
                                    .DataListened = false,
                                    .PartialSafe = true,
                                    .Items = items,
                                    .Transform = transform};
}

} // namespace

TEST(ChartPictures, EveryDevicePixelIsPaintedAtOneAndAHalf) {
    TDisplayList items;
    TChartTransform transform;
    TPlainPainter painter;
    for (QSize control : {QSize(281, 201), QSize(280, 200), QSize(97, 33)}) {
        painter.control = control;
        TChartPictures pictures(painter);
        const TChartPictures::TRepaint r =
            atOneAndAHalf(control, QRect(10, 10, 40, 30), items, transform);
        for (int pass = 0; pass < 2; ++pass) {
            // The first makes every picture anew, the second keeps them.
            pictures.Full(r);
            const QRect area(15, 15, 60, 45);
            EXPECT_EQ(otherPixels(pictures.Control(), clRed, area), 0) << control.width();
            EXPECT_EQ(otherPixels(pictures.Window(), clRed, area), 0) << control.width();
        }
    }
}

TEST(ChartPictures, TheDataAreaIsDrawnAsItsOwnPictureAndStaysInside) {
    TDisplayList items;
    TChartTransform transform;
    TPlainPainter painter;
    painter.lines = true;
    painter.control = QSize(120, 80);
    // At 1.5 the data area's corner (51, 11) falls between device pixels.
    const QRect area(51, 11, 40, 30);
    TChartPictures pictures(painter);
    const TChartPictures::TRepaint r = atOneAndAHalf(painter.control, area, items, transform);
    pictures.Full(r);
    const QImage& control = pictures.Control();

    QImage own(60, 45, QImage::Format_RGB32); // 40 x 30 logical pixels at 1.5
    own.setDevicePixelRatio(1.5);
    {
        Canvas c(own);
        painter.PaintDataArea(c, 0, 0);
    }
    const auto device = [](int v) { return static_cast<int>(std::ceil(v * 1.5 - 0.5)); };
    const QRect inside(QPoint(device(area.left()), device(area.top())),
                       QPoint(device(area.right() + 1) - 1, device(area.bottom() + 1) - 1));
    int different = 0;
    for (int y = 0; y < inside.height(); ++y)
        for (int x = 0; x < inside.width(); ++x)
            different += control.pixel(inside.left() + x, inside.top() + y) != own.pixel(x, y);
    EXPECT_EQ(different, 0);
    EXPECT_EQ(otherPixels(control, clRed, inside), 0);
}
