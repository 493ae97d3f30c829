#include "simulation/MeasureViews.h"

#include "simulation/FrmBreakdown.h"
#include "simulation/FrmInfluence.h"
#include "simulation/Measloc.h"

#include <QShortcut>

// Parented to the window, so this object goes when the window does.
TMeasureViews::TMeasureViews(TFrmMeasLoc& window) : QObject(&window), w(window) {
    setObjectName(QStringLiteral("MeasureViews"));
    auto* i = new QShortcut(QKeySequence(Qt::Key_I), &w);
    connect(i, &QShortcut::activated, this, [this] { ToggleInfluence(); });
    auto* b = new QShortcut(QKeySequence(Qt::Key_B), &w);
    connect(b, &QShortcut::activated, this, [this] { ToggleBreakdown(); });
}

bool TMeasureViews::InfluenceShown() const {
    return influence && influence->isVisible();
}
bool TMeasureViews::BreakdownShown() const {
    return breakdown && breakdown->isVisible();
}

void TMeasureViews::ToggleInfluence() {
    // A second press closes a shown view.
    if (InfluenceShown()) {
        influence->close();
        return;
    }
    if (!influence) {
        influence = new TFrmInfluence(w);
        // The same keys close it from its own window.
        for (const auto key : {Qt::Key_I, Qt::Key_Escape}) {
            auto* s = new QShortcut(QKeySequence(key), influence);
            connect(s, &QShortcut::activated, influence, &QWidget::close);
        }
    }
    // Refreshed before it is shown, so it opens with the current lesson.
    influence->Update();
    influence->show();
    influence->raise();
}

void TMeasureViews::ToggleBreakdown() {
    if (BreakdownShown()) {
        breakdown->close();
        return;
    }
    if (!breakdown) {
        breakdown = new TFrmBreakdown(w);
        auto* s = new QShortcut(QKeySequence(Qt::Key_B), breakdown);
        connect(s, &QShortcut::activated, breakdown, &QWidget::close);
    }
    // Started afresh on each opening.
    breakdown->Start();
    breakdown->show();
    breakdown->raise();
}

void TMeasureViews::LessonChanged(const TLessonChange& change) {
    if (influence) {
        if (change.Kind == lcNewRun)
            influence->ForgetPicked();
        // Only a move of the shown value keeps its curves; any other change may be one the
        // sample's values do not show (a setting of the model's).
        if (change.Kind != lcMove)
            influence->Invalidate();
    }
    // A hidden Breakdown view gets no changes.
    if (BreakdownShown())
        breakdown->LessonChanged(change);
}

void TMeasureViews::Update() {
    if (InfluenceShown())
        influence->Update();
}
