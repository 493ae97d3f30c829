// Centrova's entry point: the library's start-up seeding, the teacher's command line, the
// lesson run without a window for the print options, and otherwise the windows and the
// message loop.

#include "hostlink/KdbCustomDemon.h"
#include "localization/DictionaryFile.h"
#include "numerics/TabulatedDistribution.h"
#include "numerics/Uniform.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "simulation/AboutBox.h"
#include "simulation/CommandLine.h"
#include "simulation/HostPresets.h"
#include "simulation/Lesson.h"
#include "simulation/LessonScript.h"
#include "simulation/Measloc.h"
#include "simulation/SampleFile.h"
#include "simulation/SampleModel.h"
#include "simulation/ScriptedSteps.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPixmap>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#ifndef CENTROVA_VERSION
#define CENTROVA_VERSION "0"
#endif

namespace {

int printReports(const TCommandLineOptions& options) {
    TTabulatedDistribution generator;
    TLesson lesson(generator);
    lesson.SetPopulation(options.Population);
    lesson.SetLoadedSample(options.LoadedSample);
    lesson.SetTrimPercent(options.TrimPercent);
    lesson.NewRun();
    TLessonScript::Run(options, lesson);
    // Every report reads the model as the options left it: its sample and whatever settings
    // of its own the options gave the lesson before the run (the influence and the breakdown
    // measure through a copy of it).
    const TSampleModel& model = lesson.Model();
    std::string out;
    if (options.PrintSample)
        out += TLessonScript::SampleCsv(model);
    if (options.PrintMeasures) {
        if (!out.empty())
            out += "\n";
        out += TLessonScript::MeasuresCsv(model);
    }
    if (options.PrintInfluence) {
        if (!out.empty())
            out += "\n";
        out += TLessonScript::InfluenceCsv(model, *options.PrintInfluence);
    }
    if (options.PrintBreakdown) {
        if (!out.empty())
            out += "\n";
        out += TLessonScript::BreakdownCsv(model);
    }
    std::fputs(out.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// Reads the file of --load (or of a host's load=) into the options. A file that cannot be the
// sample, or a drag past its end, stops the program before anything else happens (false);
// a host's file that cannot be read is left out with a line saying why.
bool readSample(TCommandLineOptions& options, bool fromOption) {
    const TSampleFileResult loaded = TSampleFile::Read(*options.Load);
    if (!loaded.Error.empty() && !fromOption) {
        std::fprintf(stderr, "centrova: host parameter load ignored: %s\n", loaded.Error.c_str());
        options.Load.reset();
        return true;
    }
    if (!loaded.Error.empty()) {
        std::fprintf(stderr, "centrova: %s\n", loaded.Error.c_str());
        return false;
    }
    const auto count = static_cast<std::int32_t>(loaded.Values.size());
    if (options.Drag && options.Drag->Position > count) {
        std::fprintf(stderr, "centrova: --drag %d:... names a position past the %d values of %s\n",
                     options.Drag->Position, count, options.Load->c_str());
        return false;
    }
    if (options.PrintInfluence && *options.PrintInfluence > count) {
        std::fprintf(stderr, "centrova: --print-influence %d names a position past the %d values of %s\n",
                     *options.PrintInfluence, count, options.Load->c_str());
        return false;
    }
    options.LoadedSample = loaded.Values;
    return true;
}

// The executable's path without an application object: what the window will look for.
QString executablePath(const char* argv0) {
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString resolved = self.symLinkTarget();
    return resolved.isEmpty() ? QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath()
                              : resolved;
}

int printVersion(const char* argv0) {
    std::string out = "Centrova " CENTROVA_VERSION "\n";
    // The dictionary the window would load: one that cannot be read or is refused is passed
    // over.
    TTolkar2000 engine;
    const QString path =
        TDictionaryFile::LoadFirst(engine, executablePath(argv0), QLocale::system().name());
    if (path.isEmpty()) {
        out += "dictionary: none found (captions show their keys)\n";
    } else {
        out += "dictionary: " + path.toStdString() + "\n";
        out += "language: " + engine.Translate(QStringLiteral("$dlglanguage$")).toStdString() + "\n";
    }
    std::fputs(out.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// Qt aborts the process when no platform can start. Without a display and without a platform
// chosen there is nothing to open a window on: the program says so, and how to get a picture
// instead, before it tries.
bool windowCanOpen() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int runWindow(int argc, char** argv, const TCommandLineOptions& options) {
    if (!windowCanOpen()) {
        std::fputs("centrova: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); for a picture "
                   "without one run QT_QPA_PLATFORM=offscreen centrova --screenshot centrova.png\n",
                   stderr);
        return 1;
    }
    TApplication app(argc, argv);
    TApplication::setApplicationName(QStringLiteral("Centrova"));
    TApplication::setApplicationVersion(QStringLiteral(CENTROVA_VERSION));
    // Docks match the window to its menu entry: by this name on Wayland, and on X11 by the
    // window's class, which is the application name above (the entry's StartupWMClass).
    TApplication::setDesktopFileName(QStringLiteral("example.centrova.Centrova"));

    // The main window from its layout: every component is loaded, the host-link client
    // translates the window and hands a second start over to the running instance; then
    // FormCreate. A failure here ends the program, and someone who started it from a menu
    // sees why. A screenshot (with or without a drag) is this start's own work: it is made
    // beside a running instance, never handed to it.
    TkdbCustomDemon::SetStandAlone(options.Screenshot.has_value());
    std::unique_ptr<TFrmMeasLoc> created;
    try {
        created = std::make_unique<TFrmMeasLoc>(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "centrova: %s\n", e.what());
        // A box nobody can see would wait for ever: only on a real display, and not for a
        // scripted screenshot.
        if (TApplication::platformName() != QLatin1String("offscreen") && !options.Screenshot)
            ShowMessage(nullptr, QString::fromLocal8Bit(e.what()));
        return 1;
    }
    TFrmMeasLoc& window = *created;
    if (window.HandedOver())
        return 0; // the running instance has this start's parameters
    auto* about = new TFrmAbout(&window);
    window.SetAboutBox(about);
    window.show(); // FormShow, then FormActivate: the first sample

    TScriptedSteps::Run(window, options);
    if (options.Screenshot) {
        const QString file = QString::fromStdString(*options.Screenshot);
        if (!window.grab().save(file, "PNG")) {
            std::fprintf(stderr, "centrova: cannot write the screenshot %s\n", file.toLocal8Bit().constData());
            return 1;
        }
        return 0;
    }
    return TApplication::exec();
}

int run(int argc, char** argv) {
    // The library's own start-up has set UniformSeed to 1234 by now (static initialisation);
    // the clock's seed replaces it unless the teacher fixed one.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const TCommandLineResult parsed = ParseCommandLine(args);
    if (!parsed.Error.empty()) {
        std::fprintf(stderr, "centrova: %s\n%s", parsed.Error.c_str(), UsageText().c_str());
        return 2;
    }
    TCommandLineOptions options = parsed.Options;
    if (options.Help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.Version)
        return printVersion(argc > 0 ? argv[0] : "centrova");
    // A host's presets among the parameters fill in what the options leave open; a bad one
    // is left out with a line saying so.
    const bool loadOption = options.Load.has_value();
    const THostPresets presets = THostPresets::Parse(options.Parameters);
    for (const std::string& warning : presets.Warnings)
        std::fprintf(stderr, "centrova: %s\n", warning.c_str());
    presets.FillIn(options);
    if (options.Load && !readSample(options, loadOption))
        return 2;
    if (options.Seed) {
        UniformSeed = *options.Seed;
    } else {
        SeedFromClock();
    }
    if (options.PrintSample || options.PrintMeasures || options.PrintInfluence ||
        options.PrintBreakdown)
        return printReports(options);
    return runWindow(argc, argv, options);
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "centrova: %s\n", e.what());
        return 1;
    }
}
