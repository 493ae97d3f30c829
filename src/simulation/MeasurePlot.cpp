/*
 * Draws the four measures' curves, markers and legend onto a chart, each in the style that Color,
 * Width and Pattern give it. AddCurve leaves out the middle points of straight runs. For a measure
 * with a pattern, it then cuts each segment into dash pieces measured in screen pixels, which
 * pixelScale gets from the chart's current range and size. AddLegend lays its box and rows out in
 * pixels, converts them to world coordinates on layer 1 and reuses AddCurve for each line sample.
 * A resize fires OnResized once the base chart has its new size, so owners can lay out pixel-sized
 * items again.
 */
#include "simulation/MeasurePlot.h"

#include "chart/RChart.h"
#include "platform/Colors.h"
#include "simulation/MeasureInfo.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The bounds of a measure's legend row and the whole legend, in pixels of the control.
constexpr int LegendInset = 6;
constexpr int LegendSample = 30;
constexpr int LegendGap = 6;
constexpr int LegendRowGap = 3;

} // namespace

// Maps the world points (0,0) and (1,1) to pixels, and takes the pixel distance per world unit
// along each axis. For example, 25 units spread over 500 pixels give sx = 20. The floor of 1e-9
// keeps the callers' divisions by sx and sy finite.
void TMeasurePlot::pixelScale(double& sx, double& sy) const {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    WorldToPixel(1, 0.0, 0.0, x0, y0);
    WorldToPixel(1, 1.0, 1.0, x1, y1);
    sx = std::max(1e-9, std::fabs(static_cast<double>(x1 - x0)));
    sy = std::max(1e-9, std::fabs(static_cast<double>(y1 - y0)));
}

void TMeasurePlot::resizeEvent(QResizeEvent* event) {
    // The base chart takes the new size first, so handlers of OnResized convert pixels with the
    // new scale.
    TRChart::resizeEvent(event);
    Fire(OnResized, this);
}

TMeasurePlot::TMeasurePlot(QWidget* parent, const char* name) : TRChart(parent) {
    setObjectName(QLatin1String(name));
    SetAllocSize(8000);
    SetMarginLeft(50);
    SetMarginRight(14);
    SetMarginTop(8);
    SetMarginBottom(40);
    SetMouseAction(maNone);
    SetShadowStyle(ssFlying);
    SetShadowColor(clGray);
    SetShadowBakColor(clSilver);
    // The cursor (a cross-hair) shows each move at once; a whole drawing suspends painting.
    SetAutoRedraw(true);
    SetGridStyle(gsDotLines);
    SetGridColor(clSilver);
    QFont scaleFont{QStringLiteral("MS Sans Serif")};
    scaleFont.setPixelSize(13);
    // Both scales get the same visibility, whole-number labels and font.
    for (TScaleProps* axis :
         {static_cast<TScaleProps*>(XAxis(1)), static_cast<TScaleProps*>(YAxis(1))}) {
        axis->SetVisible(true);
        axis->SetDecPlaces(0);
        axis->SetFont(scaleFont);
    }
    XAxis(1)->SetScaleLocation(slBottom);
    YAxis(1)->SetScaleLocation(slLeft);
    QFont font{QStringLiteral("Arial")};
    font.setPixelSize(13);
    setFont(font);
}

std::uint32_t TMeasurePlot::Color(TMeasure m) {
    switch (m) {
    case msMean:
        return clNavy;
    case msTrimmedMean:
        return clPurple;
    case msMedian:
        return clGreen;
    case msMode:
        return RGBColor(176, 88, 0);
    }
    // Reached only for a value outside the four cases.
    return clBlack;
}

int TMeasurePlot::Width(TMeasure m) {
    return m == msMode ? 1 : 2;
}

// The lengths alternate drawn and skipped: entries 0, 2, … are drawn and entries 1, 3, … are gaps.
std::vector<int> TMeasurePlot::Pattern(TMeasure m) {
    switch (m) {
    case msMean:
        return {};
    case msTrimmedMean:
        return {10, 5};
    case msMedian:
        return {3, 4};
    case msMode:
        return {10, 4, 3, 4};
    }
    return {};
}

void TMeasurePlot::AddCurve(TMeasure m, const std::vector<double>& allX,
                            const std::vector<double>& allY) {
    // Points in the middle of a straight run are left out: the mean's line and the flat
    // stretches become one piece each, which keeps the display list short.
    std::vector<double> xs, ys;
    // With vectors of different lengths, only the shared prefix is used.
    const std::size_t all = std::min(allX.size(), allY.size());
    for (std::size_t i = 0; i < all; ++i) {
        // The first and last points are always kept, so the curve keeps its ends.
        if (i > 0 && i + 1 < all) {
            const double ax = allX[i] - allX[i - 1], ay = allY[i] - allY[i - 1];
            const double bx = allX[i + 1] - allX[i], by = allY[i + 1] - allY[i];
            const double scale = std::hypot(ax, ay) * std::hypot(bx, by);
            // A near-zero cross product relative to the two lengths means the neighbouring
            // segments are parallel, and a positive dot product means they point the same way. For
            // (0,0),(1,1),(2,2) the cross is 0 and the dot is 2, so (1,1) is dropped. A reversal,
            // or a repeated point (dot 0), is kept.
            if (std::fabs(ax * by - ay * bx) <= 1e-9 * scale && ax * bx + ay * by > 0.0)
                continue;
        }
        xs.push_back(allX[i]);
        ys.push_back(allY[i]);
    }
    const std::size_t count = xs.size();
    // With fewer than two points nothing is drawn and the chart's colour and width stay as they
    // were.
    if (count < 2)
        return;
    SetDataColor(Color(m));
    SetLineWidth(Width(m));
    const std::vector<int> pattern = Pattern(m);
    if (pattern.empty()) {
        for (std::size_t i = 1; i < count; ++i)
            AddLine(xs[i - 1], ys[i - 1], xs[i], ys[i]);
        // The width goes back to 1 so that later items are not drawn with the measure's width.
        SetLineWidth(1);
        return;
    }
    double sx = 1.0, sy = 1.0;
    // Lengths are measured in pixels so the dashes look the same whatever the axes' scales.
    pixelScale(sx, sy);
    // Where the pen is within the pattern: piece `piece`, `into` pixels into it.
    std::size_t piece = 0;
    double into = 0.0;
    for (std::size_t i = 1; i < count; ++i) {
        const double x0 = xs[i - 1], y0 = ys[i - 1], dx = xs[i] - x0, dy = ys[i] - y0;
        const double length = std::hypot(dx * sx, dy * sy);
        // Zero-length or non-finite segments are skipped without moving the pattern on.
        if (!(length > 0.0) || !std::isfinite(length))
            continue;
        // Each turn ends a piece of the pattern or the segment; the pieces are at least a
        // pixel long, so the turns are bounded by the segment's length in pixels.
        double done = 0.0;
        for (int turn = 0; turn < 10000 && done < length; ++turn) {
            // Pixels left in the current piece. For example, a 25-pixel segment with {10, 5} from
            // the start draws 0–10, skips 10–15, draws 15–25, and ends at the start of a gap.
            const double left = pattern[piece] - into;
            const double step = std::min(left, length - done);
            if (piece % 2 == 0) {
                // The fractions of the segment where this piece starts and ends.
                const double a = done / length, b = (done + step) / length;
                AddLine(x0 + dx * a, y0 + dy * a, x0 + dx * b, y0 + dy * b);
            }
            done += step;
            into += step;
            // The piece moves on only when it is used up; otherwise the next segment continues it.
            if (into >= pattern[piece]) {
                into = 0.0;
                piece = (piece + 1) % pattern.size();
            }
        }
    }
    SetLineWidth(1);
}

void TMeasurePlot::AddMarker(TMeasure m, double x, double y, int half, bool ring) {
    double sx = 1.0, sy = 1.0;
    pixelScale(sx, sy);
    // Converts the pixel half-size per axis so the square stays square on screen. For example,
    // half 4 at sx 20 gives 0.2 world units.
    const double hx = half / sx, hy = half / sy;
    SetFillColor(Color(m));
    SetDataColor(ring ? clBlack : Color(m));
    AddRectangle(x - hx, y - hy, x + hx, y + hy);
}

void TMeasurePlot::AddLegend(const std::array<QString, TSampleModel::MeasureCount>& texts) {
    const QFontMetrics metrics(font());
    int textWidth = 0;
    for (const QString& t : texts)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(t));
    const int rowHeight = metrics.height() + LegendRowGap;
    const int left = MarginLeft() + LegendInset;
    const int top = MarginTop() + LegendInset;
    // For text 100 pixels wide, right = left + 6 + 30 + 6 + 100 + 6, that is left + 148.
    const int right = left + LegendGap + LegendSample + LegendGap + textWidth + LegendGap;
    const int bottom = top + LegendRowGap + rowHeight * TSampleModel::MeasureCount;
    double wx0 = 0, wy0 = 0, wx1 = 0, wy1 = 0;
    // The box is given in world coordinates of layer 1, so its pixel corners are converted.
    PixelToWorld(1, left, top, wx0, wy0);
    PixelToWorld(1, right, bottom, wx1, wy1);
    SetFillColor(clWhite);
    SetDataColor(clGray);
    // The white box is added before the rows, so the samples and labels lie on it.
    AddRectangle(wx0, wy0, wx1, wy1);

    // Rows top down: the measure table's last row (the strip chart's top band) first.
    for (std::size_t row = 0; row < MeasureTable.size(); ++row) {
        // Row 0 takes the table's last measure.
        const TMeasure m = MeasureTable.at(MeasureTable.size() - 1 - row).Id;
        // The vertical middle of the row, which is shared by the sample and the text.
        const int y = top + LegendRowGap + rowHeight * static_cast<int>(row) + rowHeight / 2;
        double sx0 = 0, sy = 0, sx1 = 0, unused = 0, tx = 0;
        PixelToWorld(1, left + LegendGap, y, sx0, sy);
        PixelToWorld(1, left + LegendGap + LegendSample, y, sx1, unused);
        PixelToWorld(1, left + 2 * LegendGap + LegendSample, y, tx, unused);
        // A two-point curve: each call starts its pattern afresh, so every sample begins with a
        // drawn piece.
        AddCurve(m, {sx0, sx1}, {sy, sy});
        TTextLabel* label = TextLabel(static_cast<int>(row) + 1);
        // Attached to data on both axes, so the label is placed at the world point (tx, sy).
        label->SetAttachToData(tlamBoth);
        label->SetLayer(1);
        label->SetPosX(tx);
        label->SetPosY(sy);
        label->SetAlignment(taLeftJustify);
        label->SetVerticalAlignment(vaCenter);
        label->SetFont(font());
        label->SetColorBorder(Color(m));
        // The caption is chosen by the measure's id, not the row, so texts is in TMeasure order.
        label->SetCaption(texts.at(static_cast<std::size_t>(m)));
        label->SetMode(tlsimple);
        label->SetVisible(true);
    }
}
