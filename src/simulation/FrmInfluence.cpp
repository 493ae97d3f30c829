/*
 * Builds and refreshes the Influence window, a heading label above a measure plot, reading the
 * lesson through the window w. Update chooses the position to show, recomputes the curves with
 * TInfluence::Compute only when that position, the other values or the stale flag changed, and
 * then always sets the cursor, the heading and the accessible texts. redraw fits the y range to
 * the cached curves and draws one curve per measure with a legend, painting held back until the
 * end. The chart calls redraw itself on every resize, so resizing redraws without recomputing.
 */
#include "simulation/FrmInfluence.h"

#include "chart/RChart.h"
#include "platform/Colors.h"
#include "simulation/LessonKeys.h"
#include "simulation/LessonNumbers.h"
#include "simulation/Measloc.h"
#include "simulation/MeasureInfo.h"
#include "simulation/MeasurePlot.h"
#include "widgets/NumLab.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TFrmInfluence::TFrmInfluence(TFrmMeasLoc& window) : QWidget(&window, Qt::Window), w(window) {
    setObjectName(QStringLiteral("FrmInfluence"));
    resize(560, 400);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    head = new QLabel(this);
    head->setObjectName(QStringLiteral("LblInfluence"));
    head->setWordWrap(true);
    layout->addWidget(head);
    chart = new TMeasurePlot(this, "RChartInfluence");
    chart->OnResized = [this](QObject*) { redraw(); };
    chart->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(chart, 1);
    // A starting range of the whole value range by 0 to 25; redraw narrows the y range once there
    // are curves.
    chart->SetRange(1, TLesson::ValueRange.Low, 0.0, TLesson::ValueRange.High, 25.0);
    chart->SetGridDx(5.0);
    chart->SetGridDy(5.0);
    chart->Loaded();
    // The cursor: a vertical cross-hair at the value's place.
    chart->CrossHair(1)->SetColor(clRed);
    chart->CrossHair(1)->SetLineWid(1);
}

// Order of preference: in step 2 the selected value, in step 1 the value chosen with the keys
// while cues are shown, otherwise the remembered position if it still lies in the sample (a
// remembered 40 in a sample of 30 gives 0).
std::int32_t TFrmInfluence::shownPosition() const {
    const TSampleModel& m = w.Model();
    if (w.LessonStep() == 2 && m.SelectedSample() >= 1)
        return m.SelectedSample();
    if (w.LessonStep() == 1 && w.Keys() && w.Keys()->CuesShown())
        return w.Keys()->ChosenSample();
    return remembered >= 1 && remembered <= m.SampleCount() ? remembered : 0;
}

void TFrmInfluence::Update() {
    const TSampleModel& m = w.Model();
    const std::int32_t p = shownPosition();
    // Only a pick in step 2 is remembered; a choice made with the keys in step 1 is not.
    if (w.LessonStep() == 2 && p >= 1)
        remembered = p;
    std::vector<double> now;
    // The sample with the shown value set to 0, so moving that value alone leaves it equal to
    // basis; with no position it stays empty.
    if (p >= 1) {
        now.reserve(static_cast<std::size_t>(m.SampleCount()));
        for (std::int32_t i = 1; i <= m.SampleCount(); ++i)
            now.push_back(i == p ? 0.0 : m.SampleData(i));
    }
    // A drag changes only the shown value: its curves stay, only the cursor moves.
    if (stale || p != curves.Position || now != basis) {
        stale = false;
        curves = TInfluence::Compute(m, p);
        basis = std::move(now);
        redraw();
    }
    const QString title = w.Translate(QLatin1String(TitleText));
    setWindowTitle(title);
    setAccessibleName(title);
    chart->setAccessibleName(title);
    // No position: the cursor is switched off and the heading, also used as both accessible
    // descriptions, tells how to choose a value.
    if (curves.Position < 1) {
        chart->CrossHair(1)->SetMode(chOff);
        head->setText(w.Translate(QLatin1String(NoneText)));
        chart->setAccessibleDescription(head->text());
        setAccessibleDescription(head->text());
        return;
    }
    // Read from the model on every Update, which is how the cursor follows a drag while the curves
    // stay cached.
    const double x = m.SampleData(curves.Position);
    chart->CrossHair(1)->SetPosX(x);
    chart->CrossHair(1)->SetMode(chVert);
    head->setText(w.Translate(QLatin1String(HeadText),
                              {QString::number(curves.Position), w.Numbers().Number(x)}));
    // The same facts for a screen reader: each measure's reach, the strip chart's order.
    QStringList parts;
    // The i-- > 0 test walks the table from its last entry down to index 0 without an unsigned
    // wrap; each curve has at least one place, so minmax_element never returns an end iterator
    // here.
    for (std::size_t i = MeasureTable.size(); i-- > 0;) {
        const TMeasureInfo& info = MeasureTable.at(i);
        const std::vector<double>& v = curves.Values.at(static_cast<std::size_t>(info.Id));
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        parts << w.Translate(QLatin1String(RangeText),
                             {w.MeasureLabel(info.Id)->LeftText(), w.Numbers().Number(*lo),
                              w.Numbers().Number(*hi)});
    }
    const QString description =
        w.Translate(QLatin1String(DescriptionText),
                    {QString::number(curves.Position), parts.join(QStringLiteral("; "))});
    chart->setAccessibleDescription(head->text() + QStringLiteral(". ") + description);
    setAccessibleDescription(chart->accessibleDescription());
}

void TFrmInfluence::redraw() {
    // One picture at the end, not one per text label's setting.
    const bool suspended = chart->PaintSuspended();
    chart->SetPaintSuspended(true);
    if (curves.Position >= 1) {
        // The y range hugs the curves, whole numbers, with room above them for the legend:
        // the shapes are what the view is about.
        double lo = 25.0, hi = 0.0;
        // lo starts at 25 and hi at 0 so that the first curve's extremes replace them.
        for (const std::vector<double>& v : curves.Values) {
            const auto [a, b] = std::minmax_element(v.begin(), v.end());
            lo = std::min(lo, *a);
            hi = std::max(hi, *b);
        }
        // Example: curves from 3.2 to 7.6 give bottom floor(2.7) = 2 and top ceil(8.1 + 5.4 x 0.8)
        // = 13, so a grid step of 5 as the span exceeds 10; flat curves still get at least 2 units
        // of height.
        const double bottom = std::max(0.0, std::floor(lo - 0.5));
        const double top = std::ceil(hi + 0.5 + (hi - lo + 1.0) * 0.8);
        chart->SetRange(1, TLesson::ValueRange.Low, bottom, TLesson::ValueRange.High,
                        std::max(top, bottom + 2.0));
        chart->SetGridDy(top - bottom > 10.0 ? 5.0 : 1.0);
    }
    // Every text label is hidden on each redraw, so a view without a position shows an empty
    // chart.
    chart->ClearDrawing();
    for (int n = 1; n <= TSampleModel::MeasureCount; ++n)
        chart->TextLabel(n)->SetVisible(false);
    if (curves.Position >= 1) {
        // Drawn bottom band first, so the mode's steps lie on top.
        for (const TMeasureInfo& info : MeasureTable)
            chart->AddCurve(info.Id, curves.X, curves.Values.at(static_cast<std::size_t>(info.Id)));
        std::array<QString, TSampleModel::MeasureCount> names;
        for (const TMeasureInfo& info : MeasureTable)
            names.at(static_cast<std::size_t>(info.Id)) = w.MeasureLabel(info.Id)->LeftText();
        chart->AddLegend(names);
    }
    // The earlier suspension state is restored rather than cleared, so a caller that had suspended
    // painting keeps it suspended.
    chart->SetPaintSuspended(suspended);
    chart->ShowDrawing();
}

// Escape closes the window; every other key goes on to QWidget's handling.
void TFrmInfluence::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
