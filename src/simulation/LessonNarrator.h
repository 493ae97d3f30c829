#pragma once
// What a blind student hears of the lesson without moving the focus: the help text after
// "Next", "Reset", "More Data" and after a value is put down; the chosen and the picked
// value after each key; a short report of how the measures reacted to a move (at most one
// every half second while the value keeps moving, always one where it stops); the list of
// keys on F1 and the histogram's shape on request. Every text comes from the dictionary.

#include "simulation/SampleModel.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

class QTimer;
class TFrmMeasLoc;
class TLessonAnnouncer;

class TLessonNarrator : public QObject {
    Q_OBJECT
public:
    // The dictionary keys; <%1%> and so on are filled in.
    static constexpr const char* NewSampleText = "New sample of <%1%> values.";
    static constexpr const char* MoreDataText = "Now <%1%> values.";
    static constexpr const char* ChosenText = "Chosen value <%1%>";
    static constexpr const char* PickedText = "Picked value <%1%>.";
    static constexpr const char* MovedText = "Value at <%1%>.";
    static constexpr const char* PutDownText = "Value put down at <%1%>.";
    // A measure that moved: its name and its new value.
    static constexpr const char* ChangedText = "<%1%> <%2%>";
    static constexpr std::array<const char*, 3> UnchangedTexts{
        "<%1%> unchanged", "<%1%> and <%2%> unchanged", "<%1%>, <%2%> and <%3%> unchanged"};
    static constexpr const char* NoneChangedText = "No measure changed";
    static constexpr const char* KeyListText = "KeyList";
    static constexpr const char* KeyListClosedText = "Keys closed.";
    // The list's line for the zoom keys, shown below it.
    static constexpr const char* KeyListZoomText = "KeyListZoom";
    static constexpr const char* ShapeText =
        "<%1%> values from <%2%> to <%3%>; tallest class <%4%> to <%5%> with <%6%>";
    static constexpr const char* ClassText = "<%1%> to <%2%>: <%3%> values";
    static constexpr const char* ClassOneText = "<%1%> to <%2%>: 1 value";
    static constexpr const char* NoClassText = "No more classes";
    static constexpr std::array<const char*, 18> DictionaryKeys{
        NewSampleText,   MoreDataText, ChosenText,        PickedText,        MovedText,
        PutDownText,     ChangedText,  UnchangedTexts[0], UnchangedTexts[1], UnchangedTexts[2],
        NoneChangedText, KeyListText,  KeyListClosedText, ShapeText,         ClassText,
        ClassOneText,    NoClassText,  KeyListZoomText};
    // While the picked value keeps moving, reports come at most this often.
    static constexpr qint64 ReportIntervalMs = 500;

    TLessonNarrator(TFrmMeasLoc& window, TLessonAnnouncer& announcer);

    // The lesson has changed: it is looked at once the handler that changed it is done.
    void Changed();
    // Compares the lesson with what was said last and says what is new. The first look only
    // takes note: the window's first sample is introduced by the window itself.
    void Look();
    // The report on how the measures moved since the last report, said now.
    void ReportNow();
    bool ReportPending() const;

    // F1: the list of keys in the help pane and spoken; F1 again brings the lesson's help back.
    void ToggleKeyList();
    bool KeyListShown() const { return keyListShown; }
    // H: the histogram's shape; C: its classes one by one, from the lowest that holds values.
    void SpeakShape();
    void SpeakNextClass();

    // The report's text: for each measure, in the measure table's order, its name and value
    // if its shown value changed, then those that did not.
    QString ReportText(const std::array<QString, TSampleModel::MeasureCount>& before,
                       const std::array<QString, TSampleModel::MeasureCount>& after) const;
    // The measures as their labels show them.
    std::array<QString, TSampleModel::MeasureCount> ShownMeasures() const;

    // The clock the reports are spaced by (milliseconds); tests replace it.
    std::function<qint64()> Clock;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TState {
        std::uint8_t step = 0;
        std::int32_t count = 0;
        QString selectedValue;
        std::int32_t chosen = 0;
        QString chosenValue;
        std::uint64_t helpChanges = 0;
        std::array<QString, TSampleModel::MeasureCount> measures;
    };
    TState capture() const;
    QString helpText() const;
    QString text(const char* key, const QStringList& args = {}) const;
    void say(const QStringList& sentences);
    // The report if one is due now; otherwise one is kept for later and "" returned.
    QString reportIfDue();

    TFrmMeasLoc& w;
    // The histogram whose keys are watched, compared without asking the window, which may be
    // half taken apart when its last events come.
    QObject* chart;
    TLessonAnnouncer& announcer;
    QTimer* lookTimer;
    QTimer* reportTimer;
    TState last;
    bool looked = false;
    std::uint64_t helpChanges = 0;
    bool settingHelp = false;
    bool keyDriven = false;
    // A key moved the value while a report had to wait: the report says the position too.
    bool pendingPosition = false;
    bool keyListShown = false;
    QString lessonHelp;
    std::array<QString, TSampleModel::MeasureCount> reported{};
    qint64 lastReport = 0;
    bool reportedOnce = false;
    std::int32_t nextClass = 0;
};
