/*
 * Keeps the screen-reader names, descriptions and tooltips of the histogram, the strip chart and
 * the measure labels in step with the lesson. The constructor lays one unpainted, unfocusable
 * child widget over each band of the strip chart, so each measure's band can be named and
 * described. Update rewrites the histogram's description according to the lesson step and the
 * keys' state, moves each strip over its band, and rewrites the labels' definitions only when the
 * sample size, trim share or dictionary load has changed. Each text goes through translated, which
 * translates again only when its key, arguments or dictionary load differ from the last time.
 */
#include "simulation/LessonSpeech.h"

#include "chart/RChart.h"
#include "simulation/LessonAnnouncer.h"
#include "simulation/LessonKeys.h"
#include "simulation/LessonNarrator.h"
#include "simulation/LessonNavigation.h"
#include "simulation/LessonNumbers.h"
#include "simulation/Measloc.h"
#include "simulation/MeasureInfo.h"
#include "simulation/SampleExplanation.h"
#include "widgets/NumLab.h"

#include <QWidget>

namespace {

// Writes only a change, so an Update that produces the same text leaves the widget untouched.
void setName(QWidget* widget, const QString& text) {
    if (widget->accessibleName() != text)
        widget->setAccessibleName(text);
}

void setDescription(QWidget* widget, const QString& text) {
    if (widget->accessibleDescription() != text)
        widget->setAccessibleDescription(text);
}

// The measure of the strip that stands index strips from the top.
const TMeasureInfo& topDown(std::size_t index) {
    // Index 0 is the table's last entry: with four measures, index 0 gives entry 3 and index 3
    // gives entry 0.
    return MeasureTable.at(MeasureTable.size() - 1 - index);
}

} // namespace

TLessonSpeech::TLessonSpeech(TFrmMeasLoc& window) : QObject(&window), w(window) {
    setObjectName(QStringLiteral("LessonSpeech"));
    for (std::size_t i = 0; i < strips.size(); ++i) {
        // A strip paints nothing: the chart below it shows through unchanged.
        auto* strip = new QWidget(w.RChart2);
        // Named after the measure's caption key without its spaces: StripTrimmedMean.
        strip->setObjectName(QStringLiteral("Strip") +
                             QString::fromLatin1(topDown(i).CaptionKey).remove(QLatin1Char(' ')));
        // Without this the strips would join the window's Tab order.
        strip->setFocusPolicy(Qt::NoFocus);
        strips.at(i) = strip;
    }
    announcer = new TLessonAnnouncer(&w);
    // The narrator takes the announcer by reference, so the announcer must be created first.
    narrator = new TLessonNarrator(w, *announcer);
    navigation = new TLessonNavigation(w);
}

// 11, 12 and 13 take the fourth key even though they end in 1 to 3. For example, 112 has last two
// digits 12 and gets "th", while 22 has a last digit of 2 and gets "nd". A negative number leaves
// a negative remainder and also falls to "th".
const char* TLessonSpeech::OrdinalKey(std::int32_t number) {
    const std::int32_t lastTwo = number % 100;
    if (lastTwo < 0 || (lastTwo >= 11 && lastTwo <= 13))
        return OrdinalKeys.at(3);
    switch (lastTwo % 10) {
    case 1:
        return OrdinalKeys.at(0);
    case 2:
        return OrdinalKeys.at(1);
    case 3:
        return OrdinalKeys.at(2);
    default:
        return OrdinalKeys.at(3);
    }
}

QString TLessonSpeech::Ordinal(std::int32_t number) const {
    return w.Translate(QLatin1String(OrdinalKey(number)), {QString::number(number)});
}

QString TLessonSpeech::Definition(TMeasure measure) const {
    const TMeasureInfo& info = MeasureInfo(measure);
    QStringList args;
    const TSampleModel& m = w.Model();
    // The measure table gives the numbers for this sample size and trim share; each one is spoken
    // either as an ordinal or as a plain number.
    for (const TDefinitionNumber& n : info.DefinitionNumbers(m.SampleCount(), m.TrimPercent()))
        args << (n.Ordinal ? Ordinal(n.Number) : QString::number(n.Number));
    return w.Translate(QLatin1String(info.DefinitionKey), args);
}

QString TLessonSpeech::ExplanationText() const {
    const TSampleModel& m = w.Model();
    const TSampleExplanation e(m);
    // An empty sample has nothing to explain.
    if (e.Count() < 1)
        return {};
    const TLessonNumbers& numbers = w.Numbers();
    // Maps a rank to the sample's position through the explanation, then writes that position's
    // value in the lesson's number format.
    const auto value = [&m, &e, &numbers](std::int32_t rank) {
        return numbers.Number(m.SampleData(e.PositionOf(rank)));
    };
    const auto values = [&m, &numbers](const std::vector<std::int32_t>& positions) {
        QStringList out;
        for (const std::int32_t p : positions)
            out << numbers.Number(m.SampleData(p));
        // A semicolon: a decimal comma stays readable between the values.
        return out.join(QStringLiteral("; "));
    };
    const auto tr = [this](const char* key, const QStringList& args) {
        return w.Translate(QLatin1String(key), args);
    };
    QStringList said;
    said << tr(ExplainMedianText,
               {Ordinal(e.MedianRank()), QString::number(e.Count()), value(e.MedianRank())});
    said << tr(ExplainTrimText, {Ordinal(e.Kept().First), Ordinal(e.Kept().Last),
                                 value(e.Kept().First), value(e.Kept().Last)});
    const std::vector<std::int32_t> below = e.LeftOutBelow();
    const std::vector<std::int32_t> above = e.LeftOutAbove();
    // With nothing trimmed at either end, a separate sentence is used instead of two empty lists.
    if (below.empty() && above.empty())
        said << tr(ExplainNoneLeftOutText, {});
    else
        said << tr(ExplainLeftOutText, {QString::number(below.size()), values(below),
                                        QString::number(above.size()), values(above)});
    // The bounds are the class index and the index plus one, as the histogram's bars run from c to
    // c+1: class 7 is read as "7 to 8".
    said << tr(ExplainModeMeanText,
               {QString::number(e.ModalClass()), QString::number(e.ModalClass() + 1),
                numbers.Number(e.Mean())});
    return said.join(QLatin1Char(' '));
}

const QString& TLessonSpeech::translated(TSpokenText& spoken, const char* key,
                                         const QStringList& args) {
    const std::uint64_t dictionary = w.DictionaryLoad();
    // The key is compared by address, which works because callers pass the class's constants. A
    // changed dictionary load forces a fresh translation even when the key and arguments are
    // unchanged.
    if (spoken.key != key || spoken.args != args || spoken.dictionary != dictionary) {
        spoken.text = w.Translate(QLatin1String(key), args);
        spoken.key = key;
        spoken.args = args;
        spoken.dictionary = dictionary;
    }
    // The reference lives in the caller's cache slot, so it stays valid until that slot is
    // translated again.
    return spoken.text;
}

void TLessonSpeech::Update() {
    // The narrator looks at the state before any texts here are rewritten.
    narrator->Changed();
    const TSampleModel& m = w.Model();
    const QString count = QString::number(m.SampleCount());
    const TLessonNumbers& numbers = w.Numbers();
    setName(w.RChart1, translated(histogramName, HistogramName));
    QString description;
    // Typing is checked before picking because both hold in step 2 with a picked sample; the typed
    // text is added only once something has been typed.
    if (w.LessonStep() == 2 && m.SelectedSample() >= 1 && w.Keys() &&
        !w.Keys()->Typed().isEmpty()) {
        description = translated(histogramText, HistogramTypingText,
                                 {count, numbers.Number(m.SampleData(m.SelectedSample())),
                                  numbers.Typed(w.Keys()->Typed())});
    } else if (w.LessonStep() == 2 && m.SelectedSample() >= 1) {
        description = translated(histogramText, HistogramPickedText,
                                 {count, numbers.Number(m.SampleData(m.SelectedSample()))});
    } else if (w.LessonStep() == 1 && w.Keys() && w.Keys()->CuesShown() &&
               w.Keys()->ChosenSample() >= 1) {
        description = translated(histogramText, HistogramChosenText,
                                 {count, numbers.Number(m.SampleData(w.Keys()->ChosenSample()))});
    } else {
        description = translated(histogramText, HistogramText, {count});
    }
    // The Explain view's facts follow what the histogram shows.
    if (w.Explained())
        description += QLatin1Char(' ') + ExplanationText();
    setDescription(w.RChart1, description);

    setName(w.RChart2, translated(stripChartName, StripChartName));
    // Top to bottom, as the labels stand: the topmost band first.
    for (std::size_t i = 0; i < strips.size(); ++i) {
        const TMeasure measure = topDown(i).Id;
        const TNumLab* label = w.MeasureLabel(measure);
        const TMeasureRange r = m.MeasureRange(measure);
        QWidget* strip = strips.at(i);
        // A move changes one or two measures; the other strips keep their texts.
        const TStripFigures figures{label->LeftText(), m.Value(measure), r.Min, r.Max,
                                    w.DictionaryLoad()};
        // The first Update always writes, because an empty optional differs from any figures.
        if (stripFigures.at(i) != figures) {
            stripFigures.at(i) = figures;
            const QString& text =
                translated(stripTexts.at(i), StripText,
                           {figures.name, numbers.Number(figures.value), numbers.Number(r.Min),
                            numbers.Number(r.Max), numbers.Number(r.Max - r.Min)});
            setName(strip, figures.name);
            setDescription(strip, text);
            if (strip->toolTip() != text)
                strip->setToolTip(text);
        }
        // Each strip one place further down sits one band height lower.
        const double yTop =
            TFrmMeasLoc::StripTop - TFrmMeasLoc::BandHeight * static_cast<double>(i);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Across the strip chart's x range (zoomed in the presentation view).
        w.RChart2->WorldToPixel(1, w.RChart2->XAxis(1)->RangeLow(), yTop, x0, y0);
        w.RChart2->WorldToPixel(1, w.RChart2->XAxis(1)->RangeHigh(), yTop - TFrmMeasLoc::BandHeight,
                                x1, y1);
        // The two corners can come back in either order, so the rectangle is rebuilt from their
        // minima and maxima.
        const QRect place = w.RChart2->ToWidget(QRect(QPoint(std::min(x0, x1), std::min(y0, y1)),
                                                      QPoint(std::max(x0, x1), std::max(y0, y1))));
        if (strip->geometry() != place)
            strip->setGeometry(place);
    }

    // The labels say how their measures are computed; the ranks change with the sample size
    // and the trimmed share.
    if (m.SampleCount() == definedForCount && m.TrimPercent() == definedForTrim &&
        w.DictionaryLoad() == definedForDictionary)
        return;
    // The starting trim of -1 makes the first Update write the definitions.
    definedForCount = m.SampleCount();
    definedForTrim = m.TrimPercent();
    definedForDictionary = w.DictionaryLoad();
    for (const TMeasureInfo& info : MeasureTable) {
        TNumLab* label = w.MeasureLabel(info.Id);
        const QString text = Definition(info.Id);
        setDescription(label, text);
        // Tooltip and description carry the same definition text.
        if (label->toolTip() != text)
            label->setToolTip(text);
    }
}
