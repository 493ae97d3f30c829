// The teacher's controls on a live window: undo and redo from the keys, a typed value put
// exactly where it is typed, the context menu from a right click, the Menu key and Shift+F10
// with its population, Again, Undo, Redo, Reset ranges and the seed; and a loaded sample.

#include "LessonWindow.h"

#include "simulation/LessonKeys.h"
#include "simulation/LessonMenu.h"

#include "SampleValues.h"

#include <gtest/gtest.h>

#include "numerics/TabulatedDistribution.h"

#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QMenu>
#include <QTextEdit>

namespace {

void type(LessonWindow& l, const QString& text) {
    for (const QChar c : text)
        QTest::keyClick(l.w().windowHandle(), c.toLatin1());
}

// Dark pixels in the histogram's lower left corner, where the typed number stands.
int darkInCorner(TFrmMeasLoc& w) {
    const QImage image = w.RChart1->grab().toImage();
    int n = 0;
    for (int y = image.height() - 18; y < image.height() - 3; ++y)
        for (int x = 6; x < 100; ++x)
            n += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    return n;
}

QAction* action(QMenu* menu, const char* name) {
    return menu ? menu->findChild<QAction*>(QLatin1String(name)) : nullptr;
}

// Chooses an entry as a click does: the entry acts and the menu closes.
void choose(TFrmMeasLoc& w, const char* name) {
    QMenu* menu = w.Menu()->OpenMenu();
    ASSERT_TRUE(action(menu, name)) << name;
    action(menu, name)->trigger();
    menu->close();
    ASSERT_TRUE(LessonWindow::waitFor([&] { return !w.Menu()->OpenMenu(); }));
}

} // namespace

TEST(TeacherControls, TypedValuesGoExactlyWhereTheyAreTypedAndKeysUndoAndRedo) {
    LessonWindow l(1234);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    EXPECT_TRUE(w.RChart1->Caption().isEmpty());
    l.key(Qt::Key_1); // step 0: typing does nothing
    EXPECT_TRUE(w.Keys()->Typed().isEmpty());
    w.SBNextClick();
    l.key(Qt::Key_Space); // picks the middle mark
    ASSERT_EQ(w.LessonStep(), 2);
    const std::int32_t p = w.Model().SelectedSample();
    const double home = w.Model().SampleData(p);

    EXPECT_EQ(darkInCorner(w), 0);
    type(l, QStringLiteral("12.5.3"));
    EXPECT_EQ(w.Keys()->Typed(), QStringLiteral("12.53")); // one separator only
    EXPECT_EQ(w.RChart1->Caption(), QStringLiteral("Move to: 12.53"));
    EXPECT_GT(darkInCorner(w), 20); // the text shows
    EXPECT_NE(w.RChart1->accessibleDescription().indexOf(QStringLiteral("typed 12.53")), -1);
    l.key(Qt::Key_Backspace);
    l.key(Qt::Key_Return);
    EXPECT_EQ(w.Model().SampleData(p), 12.5);
    EXPECT_EQ(w.LessonStep(), 2); // still picked
    EXPECT_TRUE(w.RChart1->Caption().isEmpty());
    EXPECT_EQ(darkInCorner(w), 0);
    type(l, QStringLiteral("7,25"));
    l.key(Qt::Key_Enter);
    EXPECT_EQ(w.Model().SampleData(p), 7.25);
    type(l, QStringLiteral("99"));
    l.key(Qt::Key_Return);
    EXPECT_EQ(w.Model().SampleData(p), 25.0); // kept within the range
    type(l, QStringLiteral("3"));
    l.key(Qt::Key_Escape); // cancels the typing only
    EXPECT_EQ(w.LessonStep(), 2);
    EXPECT_EQ(w.Model().SampleData(p), 25.0);
    l.key(Qt::Key_Escape); // puts the value down
    EXPECT_EQ(w.LessonStep(), 1);

    l.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.Model().SampleData(p), home);
    EXPECT_EQ(w.NLabMean->Value(), w.Model().MeanValue());
    l.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.Model().SampleData(p), 25.0);
}

TEST(TeacherControls, TheContextMenuOpensFromTheMouseAndTheKeysAndActs) {
    LessonWindow l(2026);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    const std::vector<double> drawn = SampleValues(w.Model());
    EXPECT_FALSE(w.Menu()->OpenMenu());

    // A right click opens it, and it does not pick anything.
    const QPoint at = l.onChart(10.0, 10.0);
    QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, at);
    ASSERT_TRUE(LessonWindow::waitFor([&] { return w.Menu()->OpenMenu() != nullptr; }));
    QMenu* menu = w.Menu()->OpenMenu();
    EXPECT_EQ(w.LessonStep(), 0);
    ASSERT_TRUE(action(menu, "Seed"));
    EXPECT_EQ(action(menu, "Seed")->text(), QStringLiteral("Seed 2026"));
    EXPECT_FALSE(action(menu, "Undo")->isEnabled());
    EXPECT_TRUE(action(menu, "Population_normal")->isChecked());
    choose(w, "Seed");
    if (QGuiApplication::clipboard()) {
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("2026"));
    }

    // A move, then Undo and Redo and Again from the menu (the Menu key, then Shift+F10).
    w.SBNextClick();
    w.PickValue(w.Model().SampleData(5));
    w.MovePickedTo(21.0);
    w.PutDown();
    l.key(Qt::Key_Menu);
    menu = w.Menu()->OpenMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(action(menu, "Undo")->isEnabled());
    choose(w, "Undo");
    EXPECT_EQ(SampleValues(w.Model()), drawn);
    l.key(Qt::Key_F10, Qt::ShiftModifier);
    menu = w.Menu()->OpenMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(action(menu, "Redo")->isEnabled());
    choose(w, "Redo");
    EXPECT_EQ(w.Model().SampleData(5), 21.0);
    const auto open = [&] {
        l.key(Qt::Key_Menu);
        return w.Menu()->OpenMenu() != nullptr;
    };
    ASSERT_TRUE(open());
    choose(w, "ResetRanges");
    const TMeasureRange mean = w.Model().MeasureRange(msMean);
    EXPECT_EQ(mean.Min, mean.Max);
    EXPECT_EQ(w.Model().SampleData(5), 21.0);
    ASSERT_TRUE(open());
    choose(w, "Again");
    EXPECT_EQ(SampleValues(w.Model()), drawn);
    EXPECT_EQ(w.LessonStep(), 1);

    // A population starts a new run from it, and the help pane names it.
    ASSERT_TRUE(open());
    choose(w, "Population_right-skewed");
    EXPECT_EQ(w.Lesson().Population(), pkRightSkewed);
    EXPECT_EQ(w.LessonStep(), 0);
    EXPECT_TRUE(w.MemoHelp->toPlainText().startsWith(QStringLiteral("Population text right-skewed")));
    EXPECT_TRUE(w.SBNext->isEnabled());
}

TEST(TeacherControls, ALoadedSampleComesBackOnResetAndAgainAndCannotGrow) {
    LessonWindow l(7);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    std::vector<double> mine;
    for (int i = 0; i < 21; ++i)
        mine.push_back(1.0 + i * 0.75);
    w.Lesson().SetLoadedSample(mine);
    w.SBResetClick();
    EXPECT_EQ(SampleValues(w.Model()), mine);
    EXPECT_FALSE(w.SBAddData->isEnabled());
    EXPECT_TRUE(w.MemoHelp->toPlainText().startsWith(QStringLiteral("Population text loaded")));
    // 21 values: the median is the 11th.
    EXPECT_EQ(w.NLabMedian->Value(), 1.0 + 10 * 0.75);
    w.SBAddDataClick();
    EXPECT_EQ(w.Model().SampleCount(), 21);
    w.SBNextClick();
    w.PickValue(mine[3]);
    w.MovePickedTo(20.0);
    w.PutDown();
    w.Again();
    EXPECT_EQ(SampleValues(w.Model()), mine);
    w.PickValue(mine[3]);
    w.MovePickedTo(2.0);
    w.SBResetClick();
    EXPECT_EQ(SampleValues(w.Model()), mine);
    l.key(Qt::Key_Menu);
    ASSERT_TRUE(w.Menu()->OpenMenu());
    EXPECT_FALSE(action(w.Menu()->OpenMenu(), "Seed")->isEnabled());
    EXPECT_FALSE(action(w.Menu()->OpenMenu(), "Population_normal")->isChecked());
    w.Menu()->OpenMenu()->close();
}

TEST(TeacherControls, AHostsPresetsStartARunAsTheOptionsWould) {
    LessonWindow l(3);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    const std::vector<double> before = SampleValues(w.Model());
    w.ApplyHostParameters({"seed=x", "colour=red", "plain"});
    EXPECT_EQ(SampleValues(w.Model()), before); // nothing to apply: no new run

    w.SBNextClick();
    w.ApplyHostParameters({"population=uniform", "seed=77", "count=70"});
    EXPECT_EQ(w.LessonStep(), 0);
    EXPECT_EQ(w.Lesson().Population(), pkUniform);
    EXPECT_EQ(w.Lesson().Seed(), 77u);
    TTabulatedDistribution generator;
    TLesson expected(generator);
    expected.SetPopulation(pkUniform);
    UniformSeed = 77;
    expected.NewRun();
    expected.MoreData();
    expected.MoreData();
    EXPECT_EQ(SampleValues(w.Model()), SampleValues(expected.Model()));
    EXPECT_EQ(w.NLabMean->Value(), expected.Model().MeanValue());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mine.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("value\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n");
    out.close();
    w.ApplyHostParameters({"load=" + file.toStdString()});
    EXPECT_EQ(w.Model().SampleCount(), 11);
    EXPECT_FALSE(w.SBAddData->isEnabled());
    w.ApplyHostParameters({"load=" + dir.path().toStdString()}); // a folder: left out
    EXPECT_EQ(w.Model().SampleCount(), 11);
    w.ApplyHostParameters({"population=normal"});
    EXPECT_FALSE(w.Lesson().Loaded());
    EXPECT_EQ(w.Model().SampleCount(), 30);
}
