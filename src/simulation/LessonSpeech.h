#pragma once
// What the lesson tells a screen reader and the pointer's tooltips: the charts' names, the
// histogram's description (sample size, the chosen or the picked value), one strip per
// measure over the strip chart whose tooltip and accessible description give the measure's
// value and the range it has covered, and on each numeric label how its measure is computed
// for the current sample size. Every text comes from the dictionary.

#include "simulation/SampleModel.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

class QWidget;
class TFrmMeasLoc;
class TLessonAnnouncer;
class TLessonNarrator;
class TLessonNavigation;

class TLessonSpeech : public QObject {
    Q_OBJECT
public:
    // The dictionary keys these texts use; <%1%> and so on are filled in.
    static constexpr const char* HistogramName = "Histogram";
    static constexpr const char* HistogramText = "Histogram of <%1%> values";
    static constexpr const char* HistogramChosenText = "Histogram of <%1%> values; chosen value <%2%>";
    static constexpr const char* HistogramPickedText = "Histogram of <%1%> values; picked value <%2%>";
    static constexpr const char* HistogramTypingText =
        "Histogram of <%1%> values; picked value <%2%>; typed <%3%>";
    static constexpr const char* StripChartName = "Strip chart";
    // Name, value, lowest, highest, width.
    static constexpr const char* StripText = "<%1%> <%2%>, moved between <%3%> and <%4%> (width <%5%>)";
    // Ordinals, chosen by the number's ending as English writes them (1st, 2nd, 3rd, 4th, 11th,
    // 21st); a language with one form for all gives all four the same text.
    static constexpr std::array<const char*, 4> OrdinalKeys{"<%1%>st", "<%1%>nd", "<%1%>rd",
                                                            "<%1%>th"};
    static constexpr std::array<const char*, 6> DictionaryKeys{
        HistogramName, HistogramText, HistogramChosenText, HistogramPickedText, StripChartName,
        StripText};
    // The definitions' keys are in the measure table (MeasureInfo.h).
    // The Explain view's facts, told after the histogram's description while it is shown:
    // the median's rank, count and value; the trimmed mean's first and last rank and their
    // values; how many values it leaves out at each end and which; the modal class and the
    // mean.
    static constexpr const char* ExplainMedianText =
        "Explained: the median is the <%1%> of <%2%> values, <%3%>.";
    static constexpr const char* ExplainTrimText =
        "The trimmed mean uses the <%1%> to the <%2%>, from <%3%> to <%4%>.";
    static constexpr const char* ExplainLeftOutText =
        "Left out: <%1%> at the bottom (<%2%>) and <%3%> at the top (<%4%>).";
    static constexpr const char* ExplainNoneLeftOutText = "None left out.";
    static constexpr const char* ExplainModeMeanText =
        "Modal class <%1%> to <%2%>; the mean <%3%> is the balance point.";
    static constexpr std::array<const char*, 5> ExplainKeys{
        ExplainMedianText, ExplainTrimText, ExplainLeftOutText, ExplainNoneLeftOutText,
        ExplainModeMeanText};

    explicit TLessonSpeech(TFrmMeasLoc& window);

    // After every redraw of the charts: names, descriptions, tooltips, strip places; and the
    // narrator looks at what changed.
    void Update();

    // What is spoken without the focus moving, and the window's Tab order.
    TLessonAnnouncer* Announcer() const { return announcer; }
    TLessonNarrator* Narrator() const { return narrator; }
    TLessonNavigation* Navigation() const { return navigation; }

    // The strips over the strip chart, top to bottom (mode, median, trimmed mean, mean): the
    // measure table's order from its end.
    QWidget* Strip(int index) const { return strips.at(static_cast<std::size_t>(index)); }
    // The key of the ordinal of a whole number (one of OrdinalKeys).
    static const char* OrdinalKey(std::int32_t number);
    // How the measure is computed from the current sample: its numeric label's tooltip and
    // accessible description.
    QString Definition(TMeasure measure) const;
    // A rank as the dictionary writes it: "15th".
    QString Ordinal(std::int32_t number) const;
    // The Explain view's facts as text (the ExplainKeys' texts in turn), for the current
    // sample, whether or not the view is shown.
    QString ExplanationText() const;

private:
    // A translated text with what it was made of: the key, the arguments and the dictionary's
    // load. A pointer move sets the same texts again and again; only a change is translated.
    struct TSpokenText {
        const char* key = nullptr;
        QStringList args;
        std::uint64_t dictionary = 0;
        QString text;
    };
    // What a strip's text says, compared before its numbers are written.
    struct TStripFigures {
        QString name;
        double value = 0;
        double min = 0;
        double max = 0;
        std::uint64_t dictionary = 0;
        bool operator==(const TStripFigures&) const = default;
    };
    // The text of `key` with `args`, translated again only when one of them or the
    // dictionary has changed since `spoken` was made.
    const QString& translated(TSpokenText& spoken, const char* key, const QStringList& args = {});

    TFrmMeasLoc& w;
    TLessonAnnouncer* announcer = nullptr;
    TLessonNarrator* narrator = nullptr;
    TLessonNavigation* navigation = nullptr;
    std::array<QWidget*, TSampleModel::MeasureCount> strips{};
    TSpokenText histogramName;
    TSpokenText histogramText;
    TSpokenText stripChartName;
    std::array<TSpokenText, TSampleModel::MeasureCount> stripTexts{};
    // What each strip's texts were last written of; none before the first time.
    std::array<std::optional<TStripFigures>, TSampleModel::MeasureCount> stripFigures{};
    // The sample size, trim share and dictionary the labels' definitions were last written
    // for: they depend on nothing else, so a pointer move, which keeps them, leaves them alone.
    std::int32_t definedForCount = 0;
    std::int32_t definedForTrim = -1;
    std::uint64_t definedForDictionary = 0;
};
