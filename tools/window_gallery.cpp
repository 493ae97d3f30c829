// Renders the lesson as a teacher sees it, for looking at layouts and translations: the
// start state, a drag in progress (also in the presentation view), the Explain view of 50
// values at a trimmed share of 20 %, the About box, and the Influence and Breakdown views, as
// PNGs in OUTDIR.
// Usage: window_gallery DICTIONARY.itl OUTDIR
// The dictionary is placed beside this program for the run, where the program looks first.

#include "chart/RChart.h"
#include "platform/Application.h"
#include "simulation/AboutBox.h"
#include "simulation/FrmBreakdown.h"
#include "simulation/FrmInfluence.h"
#include "simulation/Measloc.h"
#include "simulation/MeasureViews.h"
#include "simulation/PresentationView.h"
#include "simulation/ScriptedSteps.h"

#include <QDir>
#include <QFile>
#include <QToolButton>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_gallery DICTIONARY.itl OUTDIR\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    const QString beside = QCoreApplication::applicationDirPath() + "/window_gallery.itl";
    QFile::remove(beside);
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), beside)) {
        std::fprintf(stderr, "window_gallery: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    int status = 0;
    {
        TFrmMeasLoc window(QStringList{QCoreApplication::applicationFilePath()});
        window.SetAboutBox(new TFrmAbout(&window));
        window.show();
        status |= window.grab().save(out.filePath("start.png")) ? 0 : 1;

        TScriptedSteps::Pick(window, 1);
        TRChart* chart = window.RChart1;
        int px = 0, py = 0;
        chart->WorldToPixel(1, window.Model().SampleData(1), -1.0, px, py);
        for (int i = 1; i <= 40; ++i)
            TScriptedSteps::SendMouse(chart, QEvent::MouseMove, QPointF(px + 6 * i, py));
        status |= window.grab().save(out.filePath("drag.png")) ? 0 : 1;
        window.Presentation()->SetOn(true);
        status |= window.grab().save(out.filePath("present.png")) ? 0 : 1;
        window.Presentation()->SetOn(false);

        // The drag put down, 50 values, the Explain view with a fifth trimmed from each end.
        TScriptedSteps::Click(chart, QPointF(px + 240, py));
        window.SBAddDataClick();
        window.SetTrimPercent(20);
        window.SetExplained(true);
        status |= window.grab().save(out.filePath("explain.png")) ? 0 : 1;
        window.SetExplained(false);

        TFrmAbout* about = window.AboutBox();
        about->show();
        status |= about->grab().save(out.filePath("about.png")) ? 0 : 1;
        about->hide();

        // The views, after the pictures of the main window: Influence of the dragged value,
        // then the Breakdown experiment eight steps in.
        window.Views()->ToggleInfluence();
        status |= window.Views()->Influence()->grab().save(out.filePath("influence.png")) ? 0 : 1;
        window.PutDown();
        window.Views()->ToggleInfluence();
        window.Views()->ToggleBreakdown();
        window.Views()->Breakdown()->StepTo(8);
        status |= window.Views()->Breakdown()->grab().save(out.filePath("breakdown.png")) ? 0 : 1;
    }
    QFile::remove(beside);
    return status;
}
