/*
 * Turns changes in the lesson into spoken sentences through the announcer. Calls to Changed, which
 * the help pane's edits also make, are merged by a zero-interval single-shot timer into one Look.
 * Look compares a snapshot with the previous one (step, sample count, picked and chosen values as
 * spoken, help edits, and the measures as shown) and chooses what to say. While a picked value
 * moves, reports on the measures come at most once per ReportIntervalMs, and a second timer
 * delivers a delayed report through ReportNow. The histogram's event filter records whether the
 * last input was a key, and handles H and C.
 */
#include "simulation/LessonNarrator.h"

#include "chart/RChart.h"
#include "simulation/LessonAnnouncer.h"
#include "simulation/LessonKeys.h"
#include "simulation/LessonSpeech.h"
#include "simulation/Measloc.h"
#include "simulation/MeasureInfo.h"
#include "widgets/NumLab.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

// Monotonic milliseconds: the Clock defaults to this, so a change of the wall clock cannot upset
// the spacing of reports.
qint64 steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A text spoken as one line: the dictionary's line breaks become spaces.
QString oneLine(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // simplified also trims the ends and collapses runs of spaces.
    return text.simplified();
}

} // namespace

TLessonNarrator::TLessonNarrator(TFrmMeasLoc& window, TLessonAnnouncer& speaker)
    : QObject(&window), Clock(steadyMs), w(window), chart(window.RChart1), announcer(speaker),
      lookTimer(new QTimer(this)), reportTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("LessonNarrator"));
    // One look after the handler that changed the lesson, however many changes it made.
    lookTimer->setSingleShot(true);
    // With interval 0 the timeout comes once control returns to the event loop. Starting the timer
    // again while it is pending keeps a single timeout, so one handler's many changes lead to one
    // Look.
    lookTimer->setInterval(0);
    connect(lookTimer, &QTimer::timeout, this, [this] { Look(); });
    reportTimer->setSingleShot(true);
    connect(reportTimer, &QTimer::timeout, this, [this] { ReportNow(); });
    // settingHelp is set while ToggleKeyList writes the pane, so that its own text is not counted.
    // Any other edit counts as a change of lesson help and means the key list no longer shows.
    connect(w.MemoHelp, &QTextEdit::textChanged, this, [this] {
        if (settingHelp)
            return;
        ++helpChanges;
        keyListShown = false;
        Changed();
    });
    // Seen before the lesson's keys act on it: whether a move came from a key or the pointer.
    w.RChart1->installEventFilter(this);
}

// H and C without modifiers are consumed and never reach the lesson's keys. Every other key press
// marks the input as key-driven, and a mouse move or press clears that mark; those events still
// pass on.
bool TLessonNarrator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chart) {
        if (event->type() == QEvent::KeyPress) {
            keyDriven = true;
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_H) {
                SpeakShape();
                return true;
            }
            if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_C) {
                SpeakNextClass();
                return true;
            }
        } else if (event->type() == QEvent::MouseMove ||
                   event->type() == QEvent::MouseButtonPress) {
            keyDriven = false;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TLessonNarrator::Changed() {
    lookTimer->start();
}

QString TLessonNarrator::text(const char* key, const QStringList& args) const {
    return w.Translate(QLatin1String(key), args);
}

QString TLessonNarrator::helpText() const {
    // HelpKeys index 0 is the help for step 0; every later step uses index 1.
    return oneLine(text(TFrmMeasLoc::HelpKeys.at(w.LessonStep() == 0 ? 0 : 1)));
}

std::array<QString, TSampleModel::MeasureCount> TLessonNarrator::ShownMeasures() const {
    std::array<QString, TSampleModel::MeasureCount> shown{};
    for (const TMeasureInfo& info : MeasureTable)
        shown.at(static_cast<std::size_t>(info.Id)) = w.MeasureLabel(info.Id)->DisplayText();
    return shown;
}

// Values are held as spoken text, so a change too small to alter the spoken number counts as no
// change. The chosen mark is recorded only in step 1 with the cues shown; otherwise it stays 0
// with empty text.
TLessonNarrator::TState TLessonNarrator::capture() const {
    const TSampleModel& m = w.Model();
    TState s;
    s.step = w.LessonStep();
    s.count = m.SampleCount();
    if (m.SelectedSample() >= 1)
        s.selectedValue = TLessonSpeech::Number(m.SampleData(m.SelectedSample()));
    if (w.Keys() && w.Keys()->CuesShown() && s.step == 1) {
        s.chosen = w.Keys()->ChosenSample();
        if (s.chosen >= 1)
            s.chosenValue = TLessonSpeech::Number(m.SampleData(s.chosen));
    }
    s.helpChanges = helpChanges;
    s.measures = ShownMeasures();
    return s;
}

// Blank sentences are dropped and the rest joined with spaces. If all are blank, the announcer
// gets an empty text and says nothing.
void TLessonNarrator::say(const QStringList& sentences) {
    QStringList parts;
    for (const QString& s : sentences)
        if (!s.trimmed().isEmpty())
            parts << s.trimmed();
    announcer.Announce(parts.join(QLatin1Char(' ')));
}

// A measure counts as changed when its shown text differs. Unchanged names are phrased by their
// count capped at 3: one uses index 0, two use index 1, three or more use index 2. Example: 5
// measures with 2 changed give the two changes, then "; " and the index-2 phrase listing 3 names.
QString
TLessonNarrator::ReportText(const std::array<QString, TSampleModel::MeasureCount>& before,
                            const std::array<QString, TSampleModel::MeasureCount>& after) const {
    QStringList changed;
    QStringList unchanged;
    for (const TMeasureInfo& info : MeasureTable) {
        const auto i = static_cast<std::size_t>(info.Id);
        const QString name = w.MeasureLabel(info.Id)->LeftText().trimmed();
        if (before.at(i) != after.at(i))
            changed << text(ChangedText, {name, after.at(i)});
        else
            unchanged << name;
    }
    QString report = changed.join(QStringLiteral(", "));
    if (changed.isEmpty())
        return text(NoneChangedText);
    if (!unchanged.isEmpty()) {
        const auto n = static_cast<std::size_t>(unchanged.size());
        report += QStringLiteral("; ") +
                  text(UnchangedTexts.at(std::min<std::size_t>(n, 3) - 1), unchanged);
    }
    return report;
}

bool TLessonNarrator::ReportPending() const {
    return reportTimer->isActive();
}

// Reports at once on the first move after a pick, after a full interval, or if the clock went
// backwards (since < 0). Otherwise it starts the timer for the rest of the interval, without
// restarting a pending one, so that the first deadline holds, and it returns empty.
QString TLessonNarrator::reportIfDue() {
    const qint64 now = Clock();
    const qint64 since = now - lastReport;
    if (!reportedOnce || since >= ReportIntervalMs || since < 0) {
        reportTimer->stop();
        pendingPosition = false;
        const std::array<QString, TSampleModel::MeasureCount> shown = ShownMeasures();
        const QString report = ReportText(reported, shown);
        reported = shown;
        lastReport = now;
        reportedOnce = true;
        return report;
    }
    if (!reportTimer->isActive())
        reportTimer->start(static_cast<int>(ReportIntervalMs - since));
    return {};
}

void TLessonNarrator::ReportNow() {
    reportTimer->stop();
    // After a put-down or a new sample the report was already said with that change.
    if (w.LessonStep() != 2)
        return; // put down or a new sample: said with that
    const std::array<QString, TSampleModel::MeasureCount> shown = ShownMeasures();
    const QString report = ReportText(reported, shown);
    reported = shown;
    lastReport = Clock();
    reportedOnce = true;
    QStringList said;
    const TSampleModel& m = w.Model();
    // The position is added only when the deferred move came from a key; after a pointer drag only
    // the measures are said.
    if (pendingPosition && w.LessonStep() == 2 && m.SelectedSample() >= 1)
        said << text(MovedText, {TLessonSpeech::Number(m.SampleData(m.SelectedSample()))});
    pendingPosition = false;
    said << report;
    say(said);
}

void TLessonNarrator::Look() {
    lookTimer->stop();
    const TState now = capture();
    // The first Look only records a baseline, so opening the window says nothing.
    if (!looked) {
        looked = true;
        last = now;
        return;
    }
    QStringList said;
    const bool helpChanged = now.helpChanges != last.helpChanges;
    // The branches are checked in this order: help changed in step 0 means a new sample; a changed
    // count means more data; help changed otherwise means Next.
    if (helpChanged && now.step == 0) {
        // Reset, or the return from the About box: a new sample.
        reportTimer->stop();
        said << text(NewSampleText, {QString::number(now.count)}) << helpText();
    } else if (now.count != last.count) {
        // "More Data": later reports start from the measures of the larger sample.
        reported = now.measures;
        said << text(MoreDataText, {QString::number(now.count)}) << helpText();
    } else if (helpChanged) {
        said << helpText(); // "Next"
    }

    if (last.step == 1 && now.step == 2) {
        reportTimer->stop();
        reported = now.measures;
        // Clearing reportedOnce makes the first move after a pick report at once.
        reportedOnce = false;
        said << text(PickedText, {now.selectedValue});
    } else if (last.step == 2 && now.step == 1) {
        // Put down: where it stopped, and how the measures stand if that is not said yet.
        const QString where = now.chosenValue.isEmpty() ? last.selectedValue : now.chosenValue;
        said << text(PutDownText, {where});
        // The measures are said if a report was waiting or if they differ from the last report.
        if (reportTimer->isActive() || reported != now.measures) {
            reportTimer->stop();
            pendingPosition = false;
            said << ReportText(reported, now.measures);
            reported = now.measures;
        }
        said << helpText();
    } else if (now.step == 2 && last.step == 2 && now.selectedValue != last.selectedValue) {
        // A move: where the value is (after a key) and how the measures reacted, in one
        // utterance. While the value keeps moving faster than reports may come, the newest
        // position waits with the report for its turn.
        const QString report = reportIfDue();
        if (!report.isEmpty()) {
            if (keyDriven)
                said << text(MovedText, {now.selectedValue});
            said << report;
        } else {
            // The newest move decides: a pointer move after a key move clears the pending
            // position.
            pendingPosition = keyDriven;
        }
    } else if (now.step == 1 && now.chosen >= 1 &&
               (now.chosenValue != last.chosenValue || now.chosen != last.chosen || helpChanged)) {
        // Also said when the help changed, so the choice is said again after Next.
        said << text(ChosenText, {now.chosenValue});
    }
    last = now;
    if (!said.isEmpty())
        say(said);
}

void TLessonNarrator::ToggleKeyList() {
    settingHelp = true;
    if (!keyListShown) {
        // The lesson's help is saved before the key list replaces it; the second press writes it
        // back.
        lessonHelp = w.MemoHelp->toPlainText();
        QString keys = text(KeyListText) + QLatin1Char('\n') + text(KeyListZoomText);
        keys.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        w.MemoHelp->setPlainText(keys);
        keyListShown = true;
        say({oneLine(keys)});
    } else {
        w.MemoHelp->setPlainText(lessonHelp);
        keyListShown = false;
        say({text(KeyListClosedText), oneLine(lessonHelp)});
    }
    settingHelp = false;
}

void TLessonNarrator::SpeakShape() {
    const TSampleModel& m = w.Model();
    if (m.SampleCount() < 1)
        return;
    double lo = m.SampleData(1);
    double hi = lo;
    for (std::int32_t p = 2; p <= m.SampleCount(); ++p) {
        lo = std::min(lo, m.SampleData(p));
        hi = std::max(hi, m.SampleData(p));
    }
    std::int32_t tallest = 0;
    for (std::int32_t c = 1; c < TSampleModel::ClassCount; ++c)
        if (m.ClassCounts(c) > m.ClassCounts(tallest))
            tallest = c;
    // Restarts the walk of C from the lowest class.
    nextClass = 0;
    say({text(ShapeText, {QString::number(m.SampleCount()), TLessonSpeech::Number(lo),
                          TLessonSpeech::Number(hi), QString::number(tallest),
                          QString::number(tallest + 1), QString::number(m.ClassCounts(tallest))})});
}

void TLessonNarrator::SpeakNextClass() {
    const TSampleModel& m = w.Model();
    // Empty classes are skipped. Example: counts 0, 3, 0, 1 make C speak class 1 with 3, then
    // class 3 with ClassOneText, then NoClassText, and then start over.
    while (nextClass < TSampleModel::ClassCount && m.ClassCounts(nextClass) == 0)
        ++nextClass;
    if (nextClass >= TSampleModel::ClassCount) {
        nextClass = 0; // the next C starts from the lowest class again
        say({text(NoClassText)});
        return;
    }
    const std::int32_t c = nextClass++;
    const QString from = QString::number(c);
    const QString to = QString::number(c + 1);
    const std::int32_t n = m.ClassCounts(c);
    say({n == 1 ? text(ClassOneText, {from, to})
                : text(ClassText, {from, to, QString::number(n)})});
}
