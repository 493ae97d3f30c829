#pragma once
// TFrmMeasLoc, the lesson's main window: the button bar, the help pane, the histogram with
// its rug of sample marks, the strip chart of the four measures and their ranges, and the
// four numeric labels. It owns the generator, the host-link client and the lesson; its
// handlers act on the lesson, and every change of the lesson redraws what it shows.

#include "simulation/CommandLine.h"
#include "simulation/Lesson.h"
#include "simulation/SampleModel.h"
#include "simulation/WindowFitter.h"

#include <QIcon>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QTextEdit;
class QToolButton;
class TFrmAbout;
class TkdbDemonClient;
class TLessonKeys;
class TLessonMenu;
class TLessonNumbers;
class TLessonPointer;
class TLessonSpeech;
class TMeasureViews;
class TNumLab;
class TPresentationView;
class TPanel;
class TRandGen;
class TRChart;

class TFrmMeasLoc : public QWidget {
    Q_OBJECT
public:
    // Builds the layout; then every component's loaded step runs (the host-link client loads
    // the dictionary, translates the window and may hand a second start over to the running
    // instance), then FormCreate. The options are the command line's, parsed; their plain
    // parameters go to the host link.
    explicit TFrmMeasLoc(const TCommandLineOptions& options, QWidget* owner = nullptr);
    // A window started with these arguments (the program first) as host parameters only.
    explicit TFrmMeasLoc(const QStringList& arguments, QWidget* owner = nullptr);
    ~TFrmMeasLoc() override;
    // Whether this start handed its parameters to the instance already running: the window
    // is then not shown and the program ends.
    bool HandedOver() const { return handedOver; }

    // The About box, created after this window; FormShow and FormActivate use it.
    void SetAboutBox(TFrmAbout* box) { about = box; }
    TFrmAbout* AboutBox() const { return about; }

    TPanel* Panel1;
    QToolButton* SBExit;
    QToolButton* SBReset;
    QToolButton* SBAddData;
    QToolButton* SBNext;
    QToolButton* SBAbout;
    QTextEdit* MemoHelp;
    TPanel* Panel3;
    // The numeric labels of the measures, also reached through MeasureLabel.
    TNumLab* NLabMode;
    TNumLab* NLabMedian;
    TNumLab* NLabTrMean;
    TNumLab* NLabMean;
    TPanel* Panel4;
    TRChart* RChart2;
    TRChart* RChart1;
    TRandGen* RandGen;
    QPointer<TkdbDemonClient> clidemon;

    // The histogram's and the strip chart's value range, the lesson's.
    static constexpr TValueRange ValueRange = TLesson::ValueRange;
    // The strip chart: one band per measure, BandHeight high, in the measure table's order
    // from the bottom up; its y runs from 0 to StripTop.
    static constexpr double BandHeight = 3.0;
    static constexpr double StripTop = BandHeight * TSampleModel::MeasureCount;
    // A sample's mark on the histogram runs from MarkTop down to MarkBottom.
    static constexpr double MarkTop = -1.0;
    static constexpr double MarkBottom = -2.5;
    // The numeric labels stand in the strip chart's order, top down, LabelPitch pixels apart.
    static constexpr int FirstLabelTop = 12;
    static constexpr int LabelPitch = 24;

    // Texts shown in the help pane, by lesson step (steps 1 and 2 share the second).
    static constexpr std::array<const char*, 2> HelpKeys{"MMText1", "MMText2"};
    // The first line of the first help text names the population; for any other than the
    // normal one (and for a loaded sample) the line is the dictionary's text of the key
    // PopulationTextPrefix + the population's name (or "loaded", with the count as <%1%>).
    static constexpr const char* PopulationTextPrefix = "Population text ";
    // The trimmed mean's caption at a share other than the default (<%1%> the percent), and
    // the median's rank in the Explain view (<%1%> the ordinal, <%2%> the count).
    static constexpr const char* TrimCaptionText = "Trimmed Mean <%1%> %";
    static constexpr const char* ExplainRankText = "<%1%> of <%2%>";
    // Once "More Data" is off, the first help text's last line is the text of this key.
    static constexpr const char* FullSampleLastLineKey = "MMText1 last line when full";
    // The help text of index 0 or 1 as the help pane shows it now.
    QString HelpText(int index) const;
    // The histogram's y range: from HistogramBottom (the rug of marks lies below 0) to
    // HistogramTop(), 20 unless a class of this run outgrew it.
    static constexpr double HistogramBottom = -3.5;
    double HistogramTop() const { return histogramTop; }

    std::uint8_t LessonStep() const { return lesson->Step(); }
    const TSampleModel& Model() const { return lesson->Model(); }
    TLesson& Lesson() { return *lesson; }
    const TLesson& Lesson() const { return *lesson; }
    // The numeric label that shows the measure m.
    TNumLab* MeasureLabel(TMeasure m) const;
    // How many times FormActivate has run: each run started a new sample.
    int Activations() const { return activations; }
    // How many new runs the lesson has made in this window.
    std::uint64_t Runs() const { return runs; }
    // The teacher's moves on the whole sample (Again, Undo, Redo) in this window: how many,
    // and the last one with the position it moved (0 for Again).
    std::uint64_t TeacherMoves() const { return teacherMoves; }
    const TLessonChange& LastTeacherMove() const { return lastTeacherMove; }

    void FormCreate();
    void FormShow();
    void FormActivate();
    void SBExitClick();
    void SBResetClick();
    void SBAddDataClick();
    void SBNextClick();
    void SBAboutClick();
    void RChart1Click();
    void RChart1MouseMove();
    void clidemonParamsChange();

    // The lesson's moves on the histogram, the same for the pointer and the keys: pick the
    // value x (step 1 to 2), move the picked value to x (step 2), put it down (step 2 to 1).
    void PickValue(double x);
    // In step 1: picks the sample mark nearest to the world point (x, y), as a click does.
    void PickNearest(double x, double y);
    void MovePickedTo(double x);
    void PutDown();
    // A new run from another population (the context menu's and the host's choice).
    void ChoosePopulation(TPopulationKind kind);
    // A host's presets (population=, seed=, count=, load=) among its parameters: a new run
    // as they say; a bad one is left out with a line on standard error.
    void ApplyHostParameters(const std::vector<std::string>& parameters);
    // The teacher's moves: the same sample again, undo and redo a move, the bands shrunk to
    // the current values.
    void Again();
    void Undo();
    void Redo();
    void ResetRanges();
    // The trimmed mean's share (0..50 %, steps of 5), and a step of 5 % up (+1) or down (-1).
    void SetTrimPercent(std::int32_t percent);
    void StepTrimPercent(int direction);
    // The Explain view on the histogram (off at start): which values the median and the
    // trimmed mean use, the modal class and the mean's balance point.
    bool Explained() const { return explained; }
    void SetExplained(bool on);
    // Rebuilds both charts from the lesson and tells a screen reader what they show.
    void UpdateCharts();
    // The dictionary's text for a key, with its <%1%>-style placeholders filled in.
    QString Translate(const QString& key, const QStringList& args = {}) const;
    // Which load of the dictionary Translate reads (0 without one): texts translated before
    // another load may be out of date.
    std::uint64_t DictionaryLoad() const;

    // The zoom the content is drawn at: the layout fills the client area, proportions kept,
    // at the zoom Fit gives for its size; a maximised or full-screen window draws it at the
    // zoom the keys chose instead. The keys zoom a normal window by resizing it (within the
    // screen's available area), else the content; ZoomReset brings back the layout's size at
    // 100 %.
    double Zoom() const { return zoom; }
    void ZoomIn();
    void ZoomOut();
    void ZoomReset();

    TLessonKeys* Keys() const { return keys; }
    TLessonMenu* Menu() const { return menu; }
    TLessonPointer& Pointer() const { return *pointer; }
    // How the lesson's language writes numbers: every number the window shows or says.
    const TLessonNumbers& Numbers() const { return *numbers; }
    TLessonSpeech* Speech() const { return speech; }
    TPresentationView* Presentation() const { return presentation; }
    // The Influence and Breakdown views (keys I and B).
    TMeasureViews* Views() const { return views; }

    // The first display places the window, gives the histogram the focus, and runs
    // FormShow and FormActivate before anything is shown.
    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Ctrl with the wheel zooms, a step per notch.
    void wheelEvent(QWheelEvent* event) override;
    // While the About box is open: keeps keys from this window's shortcuts and widgets.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(const QStringList& hostArguments);
    void buildLayout();
    void arrange();
    void lessonChanged(const TLessonChange& change);
    void showMeasures();
    void showTrimCaption();
    void setHelp(int index);

    TCommandLineOptions options;
    std::unique_ptr<TLesson> lesson;
    std::array<TNumLab*, TSampleModel::MeasureCount> measureLabels{};
    // The help text shown (0 or 1), -1 before the first.
    int shownHelp = -1;
    // Whether the help shown was made while "More Data" was off.
    bool shownHelpFull = false;
    double histogramTop = 20.0;
    TFrmAbout* about = nullptr;
    bool shownOnce = false;
    bool handedOver = false;
    int activations = 0;
    std::uint64_t runs = 0;
    std::uint64_t teacherMoves = 0;
    TLessonChange lastTeacherMove{lcAgain, 0};
    TLessonKeys* keys = nullptr;
    TLessonMenu* menu = nullptr;
    TLessonSpeech* speech = nullptr;
    bool explained = false;
    // The trimmed mean's caption as the layout's translation made it: the default share's.
    QString defaultTrimCaption;
    TPresentationView* presentation = nullptr;
    TMeasureViews* views = nullptr;
    std::unique_ptr<TLessonPointer> pointer;
    std::unique_ptr<TLessonNumbers> numbers;
    // The zoom arrange drew the content at; what it is to be and where the window stands.
    double zoom = 1.0;
    TWindowFitter fitter{*this, [this] { arrange(); }};
    // The buttons' glyphs at 100 %, from which the zoomed ones are made.
    std::array<QIcon, 5> glyphs;
};
