/*
 * A window of its own above the measures window that runs the breakdown experiment. Start computes
 * the series from the window's model, using the top of the value range as target, and the chart
 * plots each measure against the step over a band of the starting range. The back and forward
 * buttons and the arrow, paging, Home and End keys move between steps, and each move writes that
 * step's sample into the lesson. The stepping flag makes LessonChanged ignore the change this
 * causes, while any other change restarts the series from step 0. showTexts refreshes captions,
 * button states, the crosshair and the screen-reader description after each step.
 */
#include "simulation/FrmBreakdown.h"

#include "chart/RChart.h"
#include "platform/Colors.h"
#include "simulation/LessonNumbers.h"
#include "simulation/Measloc.h"
#include "simulation/MeasureInfo.h"
#include "simulation/MeasurePlot.h"
#include "widgets/NumLab.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {
constexpr TColor clRangeBand = RGBColor(224, 224, 224);
} // namespace

// The Qt::Window flag makes this a separate top-level window while it stays a child of the
// measures window.
TFrmBreakdown::TFrmBreakdown(TFrmMeasLoc& window) : QWidget(&window, Qt::Window), w(window) {
    setObjectName(QStringLiteral("FrmBreakdown"));
    resize(560, 440);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    head = new QLabel(this);
    head->setObjectName(QStringLiteral("LblBreakdown"));
    head->setWordWrap(true);
    layout->addWidget(head);
    chart = new TMeasurePlot(this, "RChartBreakdown");
    // The whole drawing is rebuilt at each resize.
    chart->OnResized = [this](QObject*) { redraw(); };
    chart->Loaded();
    chart->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(chart, 1);
    // Crosshair 1 is the vertical line that marks the current step.
    chart->CrossHair(1)->SetColor(clRed);
    chart->CrossHair(1)->SetLineWid(1);
    chart->CrossHair(1)->SetMode(chVert);
    auto* buttons = new QHBoxLayout;
    back = new QPushButton(this);
    back->setObjectName(QStringLiteral("BtnStepBack"));
    forward = new QPushButton(this);
    forward->setObjectName(QStringLiteral("BtnStepForward"));
    again = new QPushButton(this);
    again->setObjectName(QStringLiteral("BtnAgain"));
    for (QPushButton* b : {back, forward, again}) {
        b->setFocusPolicy(Qt::TabFocus);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(back, &QPushButton::clicked, this, [this] { StepTo(step - 1); });
    connect(forward, &QPushButton::clicked, this, [this] { StepTo(step + 1); });
    connect(again, &QPushButton::clicked, this, [this] { Again(); });
}

void TFrmBreakdown::Start() {
    series = TBreakdown::Compute(w.Model(), TLesson::ValueRange.High);
    step = 0;
    // At least a few steps wide, so a short series still reads as steps.
    // y up to 27: a mode of 25.5 (the top class's middle) and its mark stay in view.
    chart->SetRange(1, 0.0, 0.0, std::max(5, series.Steps()), 27.0);
    // A series of more than 20 steps, such as 45 from 90 values, gets a grid line every 5 steps.
    chart->SetGridDx(series.Steps() > 20 ? 5.0 : 1.0);
    chart->SetGridDy(5.0);
    redraw();
    showTexts();
}

void TFrmBreakdown::LessonChanged(const TLessonChange& change) {
    // A change from an experiment while this window is stepping is one it caused itself;
    // recomputing would reset the series it is walking.
    if (stepping && change.Kind == lcExperiment)
        return;
    Start();
}

void TFrmBreakdown::StepTo(std::int32_t k) {
    // Stepping does nothing when the step is unchanged or the sample is empty, so pressing Home at
    // step 0 has no effect.
    const std::int32_t to = std::clamp(k, 0, series.Steps());
    if (to == step || series.Base.empty())
        return;
    step = to;
    {
        // stepping is true only while SetValues runs, and its old value comes back when the block
        // ends.
        const QScopedValueRollback<bool> own(stepping, true);
        w.Lesson().SetValues(series.SampleAt(step));
    }
    showTexts();
}

void TFrmBreakdown::Again() {
    // Hands over to the window's Again, then closes this window.
    w.Again();
    close();
}

void TFrmBreakdown::redraw() {
    // One picture at the end, not one per text label's setting.
    const bool suspended = chart->PaintSuspended();
    chart->SetPaintSuspended(true);
    chart->ClearDrawing();
    for (int n = 1; n <= TSampleModel::MeasureCount; ++n)
        chart->TextLabel(n)->SetVisible(false);
    if (series.Base.empty()) {
        chart->SetPaintSuspended(suspended);
        chart->ShowDrawing();
        return;
    }
    const double right = std::max(5, series.Steps());
    // The range of the values at the start: a measure that leaves it has broken.
    chart->SetFillColor(clRangeBand);
    chart->SetDataColor(clRangeBand);
    chart->AddRectangle(0.0, series.Low, right, series.High);
    // The x values 0, 1, ..., Steps() have one entry per step, the same length as each measure's
    // Values.
    std::vector<double> ks(static_cast<std::size_t>(series.Steps()) + 1);
    std::iota(ks.begin(), ks.end(), 0.0);
    for (const TMeasureInfo& info : MeasureTable) {
        const auto m = static_cast<std::size_t>(info.Id);
        chart->AddCurve(info.Id, ks, series.Values.at(m));
        for (std::size_t k = 0; k < ks.size(); ++k)
            chart->AddMarker(info.Id, ks[k], series.Values.at(m)[k], 2, false);
        // The breakdown step: a larger square ringed in black.
        const std::int32_t at = series.BreaksAt.at(m);
        // A BreaksAt of 0 means the measure held, so no ringed square is drawn.
        if (at >= 1)
            chart->AddMarker(info.Id, at, series.Values.at(m)[static_cast<std::size_t>(at)], 5,
                             true);
    }
    std::array<QString, TSampleModel::MeasureCount> texts;
    for (const TMeasureInfo& info : MeasureTable) {
        const auto m = static_cast<std::size_t>(info.Id);
        const std::int32_t at = series.BreaksAt.at(m);
        const QString name = w.MeasureLabel(info.Id)->LeftText();
        texts.at(m) = at >= 1 ? w.Translate(QLatin1String(BreaksText), {name, QString::number(at)})
                              : w.Translate(QLatin1String(HoldsText),
                                            {name, QString::number(series.Steps())});
    }
    chart->AddLegend(texts);
    chart->SetPaintSuspended(suspended);
    chart->ShowDrawing();
}

void TFrmBreakdown::showTexts() {
    const QString title = w.Translate(QLatin1String(TitleText));
    setWindowTitle(title);
    setAccessibleName(title);
    chart->setAccessibleName(title);
    back->setText(w.Translate(QLatin1String(StepBackText)));
    forward->setText(w.Translate(QLatin1String(StepForwardText)));
    again->setText(w.Translate(QLatin1String(AgainText)));
    // With an empty series, Steps() is 0 and both step buttons are disabled.
    back->setEnabled(step > 0);
    forward->setEnabled(step < series.Steps());
    chart->CrossHair(1)->SetPosX(step);
    head->setText(w.Translate(QLatin1String(HeadText),
                              {QString::number(step), QString::number(series.Steps())}));
    // The same facts for a screen reader: each measure now and where it breaks, the strip
    // chart's order.
    QStringList parts;
    // The empty check ends the loop before Values are read, because they are empty when the sample
    // is.
    for (std::size_t i = MeasureTable.size(); i-- > 0 && !series.Base.empty();) {
        const TMeasureInfo& info = MeasureTable.at(i);
        const auto m = static_cast<std::size_t>(info.Id);
        const QString name = w.MeasureLabel(info.Id)->LeftText();
        const std::int32_t at = series.BreaksAt.at(m);
        parts << w.Translate(QLatin1String(MeasureText),
                             {name, w.Numbers().Number(
                                        series.Values.at(m).at(static_cast<std::size_t>(step)))}) +
                     QStringLiteral(", ") +
                     (at >= 1 ? w.Translate(QLatin1String(BreaksText), {name, QString::number(at)})
                              : w.Translate(QLatin1String(HoldsText),
                                            {name, QString::number(series.Steps())}));
    }
    const QString description =
        head->text() + QStringLiteral(". ") +
        w.Translate(QLatin1String(DescriptionText),
                    {w.Numbers().Number(series.Low), w.Numbers().Number(series.High),
                     parts.join(QStringLiteral("; "))});
    chart->setAccessibleDescription(description);
    setAccessibleDescription(description);
}

void TFrmBreakdown::keyPressEvent(QKeyEvent* event) {
    // Right, Space and PageDown step forward, Left, Backspace and PageUp step back, and Home and
    // End jump to the ends; other keys go to QWidget.
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Space:
    case Qt::Key_PageDown:
        StepTo(step + 1);
        return;
    case Qt::Key_Left:
    case Qt::Key_Backspace:
    case Qt::Key_PageUp:
        StepTo(step - 1);
        return;
    case Qt::Key_Home:
        StepTo(0);
        return;
    case Qt::Key_End:
        StepTo(series.Steps());
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
