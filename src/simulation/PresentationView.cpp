/*
 * Switches the strip chart between its own look and the presentation look, and writes the picked
 * value's number on the histogram. SetOn saves the strip's margins and redraw mode when the view
 * comes on and restores them when it goes off. While the view is on, PrepareStrip fills in the
 * names and widths and sizes the margins to fit them. drawStripTexts, hooked in as the strip's
 * OnScalesRendered callback, then writes those texts into the margins. ShowPickedNumber places a
 * boxed label beside the picked mark, on its right when it fits there, otherwise on its left.
 */
#include "simulation/PresentationView.h"

#include "chart/RChart.h"
#include "chart/ScaleProps.h"
#include "chart/TextLabel.h"
#include "platform/Canvas.h"
#include "simulation/LessonNumbers.h"
#include "simulation/LessonScales.h"
#include "simulation/Measloc.h"
#include "simulation/MeasureInfo.h"
#include "widgets/NumLab.h"

#include <QFontMetrics>
#include <QShortcut>

#include <algorithm>

namespace {

QFont scaleFont() {
    QFont f{QStringLiteral("MS Sans Serif")};
    f.setPixelSize(13);
    return f;
}

// The widest number a band's width can have.
const QString widestWidth = QStringLiteral("25.00");

} // namespace

TPresentationView::TPresentationView(TFrmMeasLoc& window) : QObject(&window), w(window) {
    setObjectName(QStringLiteral("PresentationView"));
    // F5 on the main window toggles the view.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F5), &w);
    connect(key, &QShortcut::activated, this, [this] { Toggle(); });
}

TPresentationView::~TPresentationView() {
    // The callback captures this, so it is cleared before this object goes away.
    w.RChart2->OnScalesRendered = nullptr;
}

QString TPresentationView::Number(double x) const {
    return w.Numbers().Number(x);
}

void TPresentationView::SetOn(bool value) {
    // A repeated call does nothing, so the saved settings are never overwritten with presentation
    // ones.
    if (value == on)
        return;
    on = value;
    TRChart* strip = w.RChart2;
    if (on) {
        // The strip's own settings are saved before any of them change.
        saved = {strip->MarginLeft(), strip->MarginRight(), strip->MarginBottom(),
                 strip->AutoRedraw()};
        // The margins change with the names and widths: the strip is drawn whole each time.
        strip->SetAutoRedraw(false);
        strip->XAxis(1)->SetScaleLocation(slBottom);
        strip->XAxis(1)->SetDecPlaces(1);
        strip->XAxis(1)->SetFont(scaleFont());
        strip->XAxis(1)->SetVisible(true);
        strip->OnScalesRendered = [this](QObject*, Canvas& c, int, int) { drawStripTexts(c); };
        w.UpdateCharts();
    } else {
        // Restored before the redraw, so both charts are drawn with the strip's own margins and
        // range.
        restoreStrip();
        w.UpdateCharts();
        strip->FullRepaint();
    }
}

void TPresentationView::restoreStrip() {
    TRChart* strip = w.RChart2;
    strip->OnScalesRendered = nullptr;
    strip->XAxis(1)->SetVisible(false);
    strip->SetMarginLeft(saved.marginLeft);
    strip->SetMarginRight(saved.marginRight);
    strip->SetMarginBottom(saved.marginBottom);
    // The range goes back to the full value range, up to the strip's top.
    strip->SetRange(1, TFrmMeasLoc::ValueRange.Low, 0.0, TFrmMeasLoc::ValueRange.High,
                    TFrmMeasLoc::StripTop);
    strip->SetAutoRedraw(saved.autoRedraw);
    // Cleared so StripNames and StripWidths are empty while the view is off.
    names = {};
    widths = {};
}

void TPresentationView::PrepareStrip() {
    if (!on)
        return;
    TRChart* strip = w.RChart2;
    const TSampleModel& model = w.Model();
    const QFontMetrics text(strip->font());
    int widestName = 0;
    for (const TMeasureInfo& info : MeasureTable) {
        const auto i = static_cast<std::size_t>(info.Id);
        // Each strip is named by its measure label's left text, trimmed.
        names.at(i) = w.MeasureLabel(info.Id)->LeftText().trimmed();
        const TMeasureRange r = model.MeasureRange(info.Id);
        // The band's width is its maximum minus its minimum, written with two decimals.
        widths.at(i) = Number(r.Max - r.Min);
        widestName = std::max(widestName, text.horizontalAdvance(names.at(i)));
    }
    // Margins never shrink below the saved ones. For a widest name of 70 pixels the left margin is
    // 70 + 12 = 82, or the saved margin if that is wider.
    const int left = std::max(saved.marginLeft, widestName + 2 * TextGap);
    const int right =
        std::max(saved.marginRight, text.horizontalAdvance(widestWidth) + 2 * TextGap);
    // Enough height below the strip for the scale's text.
    const int bottom = QFontMetrics(scaleFont()).height() + 8;
    if (strip->MarginLeft() != left)
        strip->SetMarginLeft(left);
    if (strip->MarginRight() != right)
        strip->SetMarginRight(right);
    if (strip->MarginBottom() != bottom)
        strip->SetMarginBottom(bottom);
    const TStripRange range = TLessonScales::StripRange(model);
    strip->SetRange(1, range.Low, 0.0, range.High, TFrmMeasLoc::StripTop);
}

void TPresentationView::drawStripTexts(Canvas& c) {
    const TRChart* strip = w.RChart2;
    c.SetFont(strip->font());
    c.SetTextColor(clBlack);
    c.SetBrushStyle(bsClear);
    const int areaLeft = strip->MarginLeft();
    // The data area's right edge, without the shadow.
    const int areaRight =
        strip->LogicalSize().width() - strip->MarginRight() - strip->ShadowWidth();
    for (std::size_t i = 0; i < names.size(); ++i) {
        int px = 0, py = 0;
        // The vertical middle of band i; band 0 is the bottom one.
        const double middle = TFrmMeasLoc::BandHeight * (static_cast<double>(i) + 0.5);
        strip->WorldToPixel(1, 0.0, middle, px, py);
        const int top = py - c.TextHeight(names.at(i)) / 2;
        // Names end TextGap pixels left of the data area, and widths start TextGap pixels right of
        // it.
        c.TextOut(areaLeft - TextGap - c.TextWidth(names.at(i)), top, names.at(i));
        c.TextOut(areaRight + TextGap, top, widths.at(i));
    }
    // The brush goes back to solid after the transparent text.
    c.SetBrushStyle(bsSolid);
}

void TPresentationView::ShowPickedNumber(std::optional<double> x) {
    TRChart* chart = w.RChart1;
    TTextLabel* label = chart->TextLabel(NumberLabel);
    // With the view off or no value picked, the label is switched off.
    if (!on || !x) {
        if (label->Mode() != tlOff)
            label->SetMode(tlOff);
        return;
    }
    QFont font = chart->font();
    font.setBold(true);
    const QString text = Number(*x);
    const double middle = (TFrmMeasLoc::MarkTop + TFrmMeasLoc::MarkBottom) / 2;
    int px = 0, py = 0;
    chart->WorldToPixel(1, *x, middle, px, py);
    // Right of the mark while the number fits there, else left of it.
    const int areaRight =
        chart->LogicalSize().width() - chart->MarginRight() - chart->ShadowWidth();
    // Half the mark plus the gap. PickedWidth / 2 is 1 in integers, so reach is 7.
    const int reach = PickedWidth / 2 + TextGap;
    // With 3 spare pixels: a mark at px 400 with a 40-pixel number fits on the right only if 450 <
    // areaRight.
    const bool right = px + reach + QFontMetrics(font).horizontalAdvance(text) + 3 < areaRight;
    double ax = 0.0, ay = 0.0;
    // Converted back to world coordinates, since the label is attached to data.
    chart->PixelToWorld(1, right ? px + reach : px - reach, py, ax, ay);
    label->SetCaption(text);
    label->SetFont(font);
    label->SetLayer(1);
    label->SetAttachToData(tlamBoth);
    label->SetPosX(ax);
    label->SetPosY(middle);
    // Left-justified, the text starts right of the mark; right-justified, it ends left of it.
    label->SetAlignment(right ? taLeftJustify : taRightJustify);
    label->SetVerticalAlignment(vaCenter);
    label->SetColorBkg(clWhite);
    label->SetColorBorder(clBlue);
    label->SetTransparent(false);
    label->SetVisible(true);
    label->SetMode(tlBox);
}
