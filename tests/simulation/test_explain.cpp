// The Explain view and the trimmed share on a live window: the histogram's marks against a
// reading of the sorted sample done here by brute force (the median's rank, the ranks the
// trimmed mean keeps and leaves out, the modal class, the mean) at 30, 50, 70 and 90 values,
// with loaded samples of odd sizes and through a drag; the screen reader's texts; the keys,
// the menu and the caption of a share; and the picture unchanged once the view is off.

#include "LessonWindow.h"

#include "chart/TextLabel.h"
#include "numerics/FloorInt.h"
#include "simulation/ExplainMarks.h"
#include "simulation/LessonAnnouncer.h"
#include "simulation/LessonKeys.h"
#include "simulation/LessonMenu.h"
#include "simulation/LessonNarrator.h"
#include "simulation/LessonSpeech.h"
#include "simulation/SampleFile.h"
#include "widgets/Panel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace {

// The sample read by hand: positions sorted by value (equal values in position order), the
// median's rank and the kept ranks from the share's definition.
struct SortedReading {
    std::vector<std::int32_t> order; // order[k - 1] is the position of rank k
    std::int32_t median = 0;
    std::int32_t lo = 0;
    std::int32_t hi = 0;

    SortedReading(const TSampleModel& m, int percent) {
        const std::int32_t n = m.SampleCount();
        order.resize(static_cast<std::size_t>(n));
        std::iota(order.begin(), order.end(), 1);
        std::stable_sort(order.begin(), order.end(), [&m](std::int32_t a, std::int32_t b) {
            return m.SampleData(a) < m.SampleData(b);
        });
        median = (n + 1) / 2;
        const auto round = [n](int share) {
            return static_cast<std::int32_t>(std::nearbyint(n * share / 100.0));
        };
        lo = percent == 50 ? median : std::max(round(percent), 1);
        hi = percent == 50 ? median : std::min(round(100 - percent), n);
    }
    std::int32_t rankOf(std::int32_t position) const {
        return static_cast<std::int32_t>(std::find(order.begin(), order.end(), position) -
                                         order.begin()) +
               1;
    }
    double value(const TSampleModel& m, std::int32_t rank) const {
        return m.SampleData(order.at(static_cast<std::size_t>(rank - 1)));
    }
};

std::vector<TDrawItem> itemsOf(const TRChart* chart) {
    std::vector<TDrawItem> out(static_cast<std::size_t>(chart->Count()));
    for (int i = 0; i < chart->Count(); ++i)
        chart->GetItem(i, out[static_cast<std::size_t>(i)]);
    return out;
}

// The x of the vertical poles of a colour; the fulcrum under the axis is no pole.
std::set<double> poleXs(const std::vector<TDrawItem>& items, TColor colour) {
    std::set<double> xs;
    for (const TDrawItem& it : items)
        if (it.Kind == dkRect && it.Color == colour && it.X1 == it.X2 &&
            !(std::max(it.Y1, it.Y2) <= 0.0 && std::min(it.Y1, it.Y2) > -1.0 &&
              colour == TExplainMarks::FulcrumColor))
            xs.insert(it.X1);
    return xs;
}

// Checks every mark of the Explain view against the sorted sample.
void expectMarksMatch(TFrmMeasLoc& w, const std::string& where) {
    SCOPED_TRACE(where);
    const TSampleModel& m = w.Model();
    const std::int32_t n = m.SampleCount();
    const SortedReading s(m, m.TrimPercent());
    const std::vector<TDrawItem> items = itemsOf(w.RChart1);
    const std::int32_t picked = m.SelectedSample();

    // The rug: one line per value and no other line, in store order with the picked last.
    std::vector<TDrawItem> rug;
    for (const TDrawItem& it : items)
        if (it.Kind == dkLine)
            rug.push_back(it);
    ASSERT_EQ(static_cast<std::int32_t>(rug.size()), n);
    std::size_t i = 0;
    int grey = 0;
    for (std::int32_t p = 1; p <= n; ++p) {
        if (p == picked)
            continue;
        const std::int32_t rank = s.rankOf(p);
        const TColor expected = rank == s.median             ? TExplainMarks::MedianColor
                                : rank < s.lo || rank > s.hi ? TExplainMarks::LeftOutColor
                                                             : TExplainMarks::MarkColor;
        EXPECT_EQ(rug.at(i).X1, m.SampleData(p)) << p;
        EXPECT_EQ(rug.at(i).Color, expected) << "position " << p << ", rank " << rank;
        grey += rug.at(i).Color == TExplainMarks::LeftOutColor ? 1 : 0;
        ++i;
    }
    if (picked >= 1) {
        EXPECT_EQ(rug.back().Color, TExplainMarks::PickedColor);
        grey += s.rankOf(picked) < s.lo || s.rankOf(picked) > s.hi ? 1 : 0;
    }
    EXPECT_EQ(grey, n - (s.hi - s.lo + 1));

    // The median's pole stands on its value and names its rank; the cut poles stand on the
    // values of the first and the last rank kept.
    EXPECT_EQ(poleXs(items, TExplainMarks::MedianColor), std::set<double>{s.value(m, s.median)});
    EXPECT_EQ(poleXs(items, TExplainMarks::CutColor),
              (std::set<double>{s.value(m, s.lo), s.value(m, s.hi)}));
    const TTextLabel* median = w.RChart1->TextLabel(TExplainMarks::MedianLabel);
    EXPECT_TRUE(median->Visible());
    // Over its pole, unless the pole is too near an edge for the text.
    int labelPx = 0, polePx = 0, labelPy = 0;
    w.RChart1->WorldToPixel(1, median->PosX(), 0, labelPx, labelPy);
    w.RChart1->WorldToPixel(1, s.value(m, s.median), 0, polePx, labelPy);
    const int halfText = QFontMetrics(w.RChart1->font()).horizontalAdvance(median->Caption()) / 2;
    EXPECT_LE(std::abs(labelPx - polePx), halfText);
    if (polePx - halfText - 3 > w.RChart1->MarginLeft() &&
        polePx + halfText + 3 < w.RChart1->width() - w.RChart1->MarginRight()) {
        EXPECT_EQ(median->PosX(), s.value(m, s.median));
    }
    EXPECT_EQ(median->Caption(), w.Speech()->Ordinal(s.median) + " of " + QString::number(n));
    EXPECT_EQ(w.RChart1->TextLabel(TExplainMarks::LowCutLabel)->Caption(),
              w.Speech()->Ordinal(s.lo));
    EXPECT_EQ(w.RChart1->TextLabel(TExplainMarks::HighCutLabel)->Caption(),
              w.Speech()->Ordinal(s.hi));

    // The modal class: the outline's pixels lie beside its bar; the fulcrum's tip at the mean.
    const std::int32_t mode = FloorInt(m.ModeValue());
    for (std::int32_t c = 0; c < TSampleModel::ClassCount; ++c)
        EXPECT_LE(m.ClassCounts(c), m.ClassCounts(mode)) << c;
    double outlineLo = 1e9, outlineHi = -1e9, tipX = 0, tipY = -1e9;
    for (const TDrawItem& it : items) {
        if (it.Kind == dkRect && it.Color == TExplainMarks::ModeColor) {
            outlineLo = std::min({outlineLo, it.X1, it.X2});
            outlineHi = std::max({outlineHi, it.X1, it.X2});
        }
        if (it.Kind == dkRect && it.Color == TExplainMarks::FulcrumColor && it.X1 != it.X2 &&
            it.Y1 > tipY) {
            tipY = it.Y1;
            tipX = (it.X1 + it.X2) / 2;
        }
    }
    EXPECT_LT(outlineLo, mode);
    EXPECT_GT(outlineLo, mode - 0.5);
    EXPECT_GT(outlineHi, mode + 1);
    EXPECT_LT(outlineHi, mode + 1.5);
    int tipPx = 0, meanPx = 0, py = 0;
    w.RChart1->WorldToPixel(1, tipX, 0, tipPx, py);
    w.RChart1->WorldToPixel(1, m.MeanValue(), 0, meanPx, py);
    EXPECT_EQ(tipPx, meanPx);
    EXPECT_LT(tipY, 0.0);
    EXPECT_GT(tipY, -1.0);
    // The fulcrum's rows follow each other from just under the axis, widening downwards.
    int axisPy = 0, px = 0;
    w.RChart1->WorldToPixel(1, 0, 0, px, axisPy);
    std::vector<std::pair<int, int>> rows; // pixel row, width in pixels
    for (const TDrawItem& it : items) {
        if (it.Kind != dkRect || it.Color != TExplainMarks::FulcrumColor ||
            std::max(it.Y1, it.Y2) > 0.0 || std::min(it.Y1, it.Y2) <= -1.0)
            continue;
        int x1 = 0, x2 = 0, y = 0;
        w.RChart1->WorldToPixel(1, it.X1, it.Y1, x1, y);
        w.RChart1->WorldToPixel(1, it.X2, it.Y2, x2, y);
        rows.emplace_back(y, std::abs(x2 - x1) + 1);
    }
    ASSERT_GE(rows.size(), 5u);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].first, axisPy + 1 + static_cast<int>(r));
        if (r > 0) {
            EXPECT_GE(rows[r].second, rows[r - 1].second);
        }
    }
}

// A number as the English window writes it: two decimals and a point.
QString number2(double v) {
    return QString::number(v, 'f', 2);
}

QString values(const TSampleModel& m, const SortedReading& s, std::int32_t from, std::int32_t to) {
    QStringList out;
    for (std::int32_t r = from; r <= to; ++r)
        out << number2(s.value(m, r));
    return out.join(QStringLiteral("; "));
}

QString heard(TFrmMeasLoc& w) {
    QTest::qWait(1);
    w.Speech()->Narrator()->Look();
    return w.Speech()->Announcer()->LastText();
}

} // namespace

TEST(Explain, MarksAgreeWithTheSortedSampleAtEverySizeAndShareAndThroughADrag) {
    LessonWindow l(4321);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    EXPECT_FALSE(w.Explained());
    l.key(Qt::Key_E);
    ASSERT_TRUE(w.Explained());
    for (int size = 30; size <= 90; size += 20) {
        ASSERT_EQ(w.Model().SampleCount(), size);
        for (const int percent : {10, 0, 5, 25, 45, 50}) {
            w.SetTrimPercent(percent);
            expectMarksMatch(w,
                             std::to_string(size) + " values at " + std::to_string(percent) + " %");
        }
        w.SetTrimPercent(10);
        w.SBAddDataClick();
    }
    // Live through a drag: the largest value travels to the bottom and beyond the median.
    w.SetTrimPercent(20);
    w.SBNextClick();
    l.key(Qt::Key_End);
    l.key(Qt::Key_Space);
    ASSERT_EQ(w.LessonStep(), 2);
    for (int i = 0; i < 6; ++i) {
        l.key(Qt::Key_Left, Qt::ShiftModifier);
        l.key(Qt::Key_Left, Qt::ShiftModifier);
        expectMarksMatch(w, "drag step " + std::to_string(i));
    }
    l.key(Qt::Key_Home);
    expectMarksMatch(w, "at 0");
    l.key(Qt::Key_Escape);
    expectMarksMatch(w, "put down");
    // A larger window lays the marks out in its own pixels.
    w.resize(900, 760);
    expectMarksMatch(w, "resized");
}

TEST(Explain, LoadedSamplesOfOddSizesWithTies) {
    QTemporaryDir dir;
    for (const int n : {11, 31, 45, 89}) {
        // Values with ties, among them the middle ones: 7 at every ninth position.
        QString text;
        for (int i = 0; i < n; ++i)
            text += QString::number(i % 9 == 0 ? 7.0 : std::fmod(i * 3.7, 20.0)) + "\n";
        const QString path = dir.filePath(QStringLiteral("class%1.txt").arg(n));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toLatin1());
        f.close();
        // As --load and --trim give it: the file read, its values and the share in the options.
        const TSampleFileResult read = TSampleFile::Read(path.toStdString());
        ASSERT_EQ(read.Error, "");
        ASSERT_EQ(static_cast<int>(read.Values.size()), n);
        TCommandLineOptions options;
        options.Load = path.toStdString();
        options.LoadedSample = read.Values;
        options.TrimPercent = 15;
        QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        TFrmMeasLoc w(options);
        w.show();
        ASSERT_EQ(w.Model().SampleCount(), n);
        EXPECT_EQ(w.Model().TrimPercent(), 15);
        w.SetExplained(true);
        expectMarksMatch(w, std::to_string(n) + " loaded at 15 %");
        for (const int percent : {0, 35, 50}) {
            w.SetTrimPercent(percent);
            expectMarksMatch(w, std::to_string(n) + " loaded at " + std::to_string(percent) + " %");
        }
        w.SBResetClick(); // a new run of the loaded sample keeps the share and the view
        EXPECT_EQ(w.Model().TrimPercent(), 50);
        expectMarksMatch(w, std::to_string(n) + " loaded again");
    }
}

TEST(Explain, TheScreenReaderHearsWhichValuesEachMeasureUses) {
    LessonWindow l(77);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    const TSampleModel& m = w.Model();
    heard(w);
    const QString plain = w.RChart1->accessibleDescription();
    l.key(Qt::Key_E);
    const SortedReading s(m, 10);
    const QString facts =
        "Explained: the median is the 15th of 30 values, " + number2(s.value(m, 15)) +
        ". The trimmed mean uses the 3rd to the 27th, from " +
        number2(s.value(m, 3)) + " to " + number2(s.value(m, 27)) +
        ". Left out: 2 at the bottom (" + values(m, s, 1, 2) + ") and 3 at the top (" +
        values(m, s, 28, 30) + "). Modal class " + QString::number(FloorInt(m.ModeValue())) +
        " to " + QString::number(FloorInt(m.ModeValue()) + 1) + "; the mean " +
        number2(m.MeanValue()) + " is the balance point.";
    EXPECT_EQ(w.Speech()->ExplanationText(), facts);
    EXPECT_EQ(w.RChart1->accessibleDescription(), plain + " " + facts);
    EXPECT_EQ(heard(w), facts);

    // A new share: the caption, the strip, the definition and the facts follow, and it is said.
    l.key(Qt::Key_BracketLeft);
    l.key(Qt::Key_BracketLeft);
    EXPECT_EQ(m.TrimPercent(), 0);
    EXPECT_EQ(w.NLabTrMean->LeftText(), "Trimmed Mean 0 %");
    EXPECT_EQ(w.Speech()->Strip(2)->accessibleName(), "Trimmed Mean 0 %");
    const QString definition = w.Speech()->Definition(msTrimmedMean);
    EXPECT_EQ(definition, "the mean of the 1st to the 30th of the 30 values in order: 0 removed at "
                          "the bottom, 0 at the top");
    EXPECT_EQ(w.NLabTrMean->toolTip(), definition);
    EXPECT_EQ(heard(w), "Trimmed Mean 0 % now " + w.NLabTrMean->DisplayText() + ": " + definition);
    EXPECT_TRUE(w.RChart1->accessibleDescription().contains("None left out."));
    for (int i = 0; i < 20; ++i)
        l.key(Qt::Key_BracketRight);
    EXPECT_EQ(m.TrimPercent(), 50);
    EXPECT_TRUE(w.RChart1->accessibleDescription().contains(
        "The trimmed mean uses the 15th to the 15th, from " +
        number2(s.value(m, 15))))
        << w.RChart1->accessibleDescription().toStdString();
    l.key(Qt::Key_BracketLeft);
    l.key(Qt::Key_BracketLeft);
    l.key(Qt::Key_BracketLeft);
    l.key(Qt::Key_BracketLeft);
    heard(w);
    l.key(Qt::Key_BracketLeft);
    EXPECT_EQ(m.TrimPercent(), 25);
    EXPECT_TRUE(heard(w).startsWith("Trimmed Mean 25 % now"));
    l.key(Qt::Key_BracketLeft);
    l.key(Qt::Key_BracketLeft);
    l.key(Qt::Key_BracketLeft);
    EXPECT_EQ(m.TrimPercent(), 10);
    EXPECT_EQ(w.NLabTrMean->LeftText(), "Trimmed Mean"); // the default's own caption again

    l.key(Qt::Key_E);
    EXPECT_FALSE(w.Explained());
    EXPECT_EQ(heard(w), "Explanation hidden.");
    EXPECT_EQ(w.RChart1->accessibleDescription(), plain);
}

TEST(Explain, TheMenuShowsTheSharesAndTheViewAndOffLeavesThePictureAsItWas) {
    LessonWindow l(1234);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    const QImage before = w.RChart1->grab().toImage();
    const QImage labelsBefore = w.Panel3->grab().toImage();

    w.Menu()->Popup(w.RChart1->mapToGlobal(QPoint(30, 30)));
    QMenu* menu = w.Menu()->OpenMenu();
    ASSERT_TRUE(menu);
    QMenu* shares = menu->findChild<QMenu*>(QStringLiteral("TrimMenu"));
    ASSERT_TRUE(shares);
    ASSERT_EQ(shares->actions().size(), 11);
    EXPECT_TRUE(shares->findChild<QAction*>(QStringLiteral("Trim_10"))->isChecked());
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("Explain"))->isChecked());
    shares->findChild<QAction*>(QStringLiteral("Trim_35"))->trigger();
    menu->findChild<QAction*>(QStringLiteral("Explain"))->trigger();
    menu->close();
    EXPECT_EQ(w.Model().TrimPercent(), 35);
    EXPECT_TRUE(w.Explained());
    EXPECT_NE(w.RChart1->grab().toImage(), before);
    w.Menu()->Popup(w.RChart1->mapToGlobal(QPoint(30, 30)));
    menu = w.Menu()->OpenMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("Trim_35"))->isChecked());
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("Explain"))->isChecked());
    menu->findChild<QAction*>(QStringLiteral("Explain"))->trigger();
    menu->close();

    // Off, and back at the default share, the picture is the one before, pixel for pixel.
    l.key(Qt::Key_BracketLeft, Qt::ControlModifier); // not a share key with Ctrl
    EXPECT_EQ(w.Model().TrimPercent(), 35);
    w.SetTrimPercent(10);
    EXPECT_FALSE(w.Explained());
    EXPECT_EQ(w.RChart1->grab().toImage(), before);
    EXPECT_EQ(w.Panel3->grab().toImage(), labelsBefore);
}

TEST(Explain, AHostsTrimAloneKeepsTheSampleAndWithOtherPresetsStartsARun) {
    LessonWindow l(1234);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    const std::vector<double> sample = [&w] {
        std::vector<double> v;
        for (std::int32_t p = 1; p <= w.Model().SampleCount(); ++p)
            v.push_back(w.Model().SampleData(p));
        return v;
    }();
    w.ApplyHostParameters({"trim=30"});
    EXPECT_EQ(w.Model().TrimPercent(), 30);
    EXPECT_EQ(w.Model().SampleData(1), sample.at(0));
    EXPECT_EQ(w.NLabTrMean->LeftText(), "Trimmed Mean 30 %");
    w.ApplyHostParameters({"trim=31"}); // left out with a line on standard error
    EXPECT_EQ(w.Model().TrimPercent(), 30);
    w.ApplyHostParameters({"seed=5", "trim=45", "count=50"});
    EXPECT_EQ(w.Model().TrimPercent(), 45);
    EXPECT_EQ(w.Model().SampleCount(), 50);
    EXPECT_EQ(w.Model().TrimmedSpan().First, 22); // 50 x 0.45 = 22.5: to the even 22
}

TEST(Explain, RanksAtTheEdgesStayInsideTheDataArea) {
    LessonWindow l;
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    // Most values at the left edge, the largest at the right one.
    std::vector<double> values;
    for (int i = 0; i < 12; ++i)
        values.push_back(0.05 * i);
    values.push_back(25.0);
    w.Lesson().SetLoadedSample(values);
    w.SBResetClick();
    w.SetTrimPercent(0);
    w.SetExplained(true);
    expectMarksMatch(w, "at the edges");
    const QFontMetrics metrics(w.RChart1->font());
    const int left = w.RChart1->MarginLeft();
    const int right = w.RChart1->width() - w.RChart1->MarginRight();
    for (const int n :
         {TExplainMarks::MedianLabel, TExplainMarks::LowCutLabel, TExplainMarks::HighCutLabel}) {
        const TTextLabel* label = w.RChart1->TextLabel(n);
        int x = 0, y = 0;
        w.RChart1->WorldToPixel(1, label->PosX(), label->PosY(), x, y);
        const int width = metrics.horizontalAdvance(label->Caption());
        const int from = label->Alignment() == taLeftJustify    ? x
                         : label->Alignment() == taRightJustify ? x - width
                                                                : x - width / 2;
        // The text itself; at a pole on the very edge the box's frame may touch the chart's.
        EXPECT_GE(from, left) << label->Caption().toStdString();
        EXPECT_LE(from + width, right) << label->Caption().toStdString();
    }
}
