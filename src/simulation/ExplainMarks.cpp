#include "simulation/ExplainMarks.h"

#include "chart/RChart.h"
#include "chart/TextLabel.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

// The rug stands from y = -1 down to -2.5; the bars stand on y = 0.
constexpr double RugTop = -1.0;
// Dashes of the cut poles, in pixels.
constexpr int DashOn = 4;
constexpr int DashOff = 3;

void showLabel(TRChart& chart, int n, double x, double y, TAlignment alignment, TColor colour,
               const QString& text) {
    TTextLabel* l = chart.TextLabel(n);
    l->SetLayer(1);
    l->SetAttachToData(tlamBoth);
    l->SetPosX(x);
    l->SetPosY(y);
    l->SetAlignment(alignment);
    l->SetVerticalAlignment(vaTop);
    l->SetMode(tlBox);
    l->SetTransparent(false);
    l->SetColorBkg(clWhite);
    l->SetColorBorder(colour);
    l->SetFont(chart.font());
    l->SetCaption(text);
    l->SetVisible(true);
}

int pixelY(const TRChart& chart, double y) {
    int px = 0, py = 0;
    chart.WorldToPixel(1, 0.0, y, px, py);
    return py;
}

int pixelX(const TRChart& chart, double x) {
    int px = 0, py = 0;
    chart.WorldToPixel(1, x, 0.0, px, py);
    return px;
}

} // namespace

TColor TExplainMarks::RugColor(const TSampleExplanation& e, std::int32_t position,
                               std::int32_t picked) {
    if (position == picked)
        return PickedColor;
    if (position == e.MedianPosition())
        return MedianColor;
    return e.LeftOut(position) ? LeftOutColor : MarkColor;
}

void TExplainMarks::addPixelRect(TRChart& chart, int x1, int y1, int x2, int y2) {
    double wx1 = 0, wy1 = 0, wx2 = 0, wy2 = 0;
    chart.PixelToWorld(1, x1, y1, wx1, wy1);
    chart.PixelToWorld(1, x2, y2, wx2, wy2);
    chart.AddRectangle(wx1, wy1, wx2, wy2);
}

void TExplainMarks::Add(TRChart& chart, const TSampleModel& model, const TSampleExplanation& e,
                        const TTexts& texts) {
    if (e.Count() < 1)
        return;
    const QFontMetrics metrics(chart.font());
    const int rowHeight = metrics.height() + 4;
    const int labelTop = chart.MarginTop() + 2;
    const int cutTop = labelTop + rowHeight + 2;
    const int rugTop = pixelY(chart, RugTop);
    const int axis = pixelY(chart, 0.0);
    const auto worldY = [&chart](int py) {
        double wx = 0, wy = 0;
        chart.PixelToWorld(1, 0, py, wx, wy);
        return wy;
    };

    // The modal class: its front outlined on three sides, outside the bar's own outline.
    const std::int32_t c = e.ModalClass();
    const int left = pixelX(chart, c);
    const int right = pixelX(chart, c + 1.0);
    const int top = pixelY(chart, model.ClassCounts(c));
    chart.SetDataColor(ModeColor);
    chart.SetFillColor(ModeColor);
    addPixelRect(chart, left - OutlineWidth, top - OutlineWidth, left - 1, axis);
    addPixelRect(chart, right + 1, top - OutlineWidth, right + OutlineWidth, axis);
    addPixelRect(chart, left - OutlineWidth, top - OutlineWidth, right + OutlineWidth, top - 1);

    // The cut ranks: dashed poles from the rug up to their ranks.
    const double low = model.SampleData(e.PositionOf(e.Kept().First));
    const double high = model.SampleData(e.PositionOf(e.Kept().Last));
    chart.SetDataColor(CutColor);
    chart.SetFillColor(CutColor);
    for (const double x : {low, high}) {
        for (int y = rugTop - 1; y > cutTop + rowHeight; y -= DashOn + DashOff)
            chart.AddRectangle(x, worldY(y), x,
                               worldY(std::max(y - DashOn + 1, cutTop + rowHeight)));
    }
    // The ranks stand outside the kept values, unless that would leave the data area.
    const int areaLeft = chart.MarginLeft();
    const int areaRight = chart.LogicalSize().width() - chart.MarginRight();
    const bool lowOutside =
        pixelX(chart, low) - metrics.horizontalAdvance(texts.LowCut) - 3 >= areaLeft;
    const bool highOutside =
        pixelX(chart, high) + metrics.horizontalAdvance(texts.HighCut) + 3 <= areaRight;
    showLabel(chart, LowCutLabel, low, worldY(cutTop), lowOutside ? taRightJustify : taLeftJustify,
              CutColor, texts.LowCut);
    showLabel(chart, HighCutLabel, high, worldY(cutTop),
              highOutside ? taLeftJustify : taRightJustify, CutColor, texts.HighCut);

    // The median: a pole from its mark up to its rank.
    const double median = model.SampleData(e.MedianPosition());
    chart.SetDataColor(MedianColor);
    chart.SetFillColor(MedianColor);
    chart.AddRectangle(median, RugTop, median, worldY(labelTop + rowHeight));
    // Centred over the pole, or moved along as far as the data area needs.
    const int half = metrics.horizontalAdvance(texts.Median) / 2 + 3;
    const int pole = pixelX(chart, median);
    const int labelX = std::max(std::min(pole, areaRight - half), areaLeft + half);
    double medianAnchor = median, unusedY = 0;
    if (labelX != pole)
        chart.PixelToWorld(1, labelX, labelTop, medianAnchor, unusedY);
    showLabel(chart, MedianLabel, medianAnchor, worldY(labelTop), taCenter, MedianColor,
              texts.Median);

    // The mean: a fulcrum under the axis, its tip at the mean, above the rug.
    const int x = pixelX(chart, e.Mean());
    const int rows = std::min(FulcrumRows, rugTop - axis - 2);
    chart.SetDataColor(FulcrumColor);
    chart.SetFillColor(FulcrumColor);
    for (int i = 1; i <= rows; ++i) {
        const int half = (i - 1) * 2 / 3;
        addPixelRect(chart, x - half, axis + i, x + half, axis + i);
    }
}

void TExplainMarks::Hide(TRChart& chart) {
    for (const int n : {MedianLabel, LowCutLabel, HighCutLabel}) {
        TTextLabel* l = chart.TextLabel(n);
        if (l->Visible())
            l->SetVisible(false);
    }
}
