#pragma once
// The teacher's scripted steps on a live window, made through its lesson as the command
// line's report makes them; and real clicks and pointer moves on the histogram, for the
// galleries and benchmarks that show a drag done the way a student does it.

#include "simulation/CommandLine.h"

#include <QEvent>
#include <QPointF>

class QWidget;
class TFrmMeasLoc;

class TScriptedSteps {
public:
    // "More Data" until the sample holds options.Count values, then the drag, if any, in the
    // lesson's steps; the window redraws after each.
    static void Run(TFrmMeasLoc& window, const TCommandLineOptions& options);

    // "Next", then a click on the upper end of the mark of the value at `position`: the
    // lesson is in step 2 with that mark (or an equally near one) picked.
    static void Pick(TFrmMeasLoc& window, int position);
    // One mouse event on a widget, as the window system delivers it.
    static void SendMouse(QWidget* target, QEvent::Type type, const QPointF& at,
                          Qt::MouseButton button = Qt::NoButton);
    static void Click(QWidget* target, const QPointF& at);
};
