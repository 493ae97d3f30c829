/*
 * Drives the window with synthetic input: SendMouse builds one mouse event and delivers it at
 * once, Click pairs a left press with a release at one point, and Pick presses Next, then moves
 * the pointer to the chart pixel of a sample's value and clicks there; Run hands the options to
 * the window's lesson script.
 */
#include "simulation/ScriptedSteps.h"

#include "chart/RChart.h"
#include "simulation/LessonScript.h"
#include "simulation/Measloc.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>

void TScriptedSteps::SendMouse(QWidget* target, QEvent::Type type, const QPointF& at,
                               Qt::MouseButton button) {
    // A press reports its button as held; a move or release reports none, since after a release no
    // button is down.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    // sendEvent delivers synchronously, so the widget has handled the event before this returns.
    QApplication::sendEvent(target, &event);
}

void TScriptedSteps::Click(QWidget* target, const QPointF& at) {
    SendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

void TScriptedSteps::Pick(TFrmMeasLoc& window, int position) {
    window.SBNext->click();
    int px = 0, py = 0;
    window.RChart1->WorldToPixel(1, window.Model().SampleData(position), -1.0, px, py);
    // The chart's pixel (px, py) where the window shows it, zoomed.
    const QPointF at = window.RChart1->ToWidget(QPoint(px, py));
    // The chart reports where the pointer is before a click on it.
    SendMouse(window.RChart1, QEvent::MouseMove, at);
    Click(window.RChart1, at);
}

void TScriptedSteps::Run(TFrmMeasLoc& window, const TCommandLineOptions& options) {
    TLessonScript::Run(options, window.Lesson());
}
