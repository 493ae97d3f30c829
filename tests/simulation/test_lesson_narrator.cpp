// What a blind student hears without moving the focus, in process: the notices' texts after
// the lesson's buttons and keys, the measures' report and its pace, the histogram's shape;
// the window's Tab order and descriptions; the About box by keyboard. (Orca itself is heard
// by the orca_lesson test under Xvfb.)

#include "LessonWindow.h"

#include "simulation/LessonAnnouncer.h"
#include "simulation/LessonKeys.h"
#include "simulation/LessonNarrator.h"
#include "simulation/LessonNavigation.h"
#include "simulation/LessonNumbers.h"
#include "simulation/LessonSpeech.h"
#include "widgets/NumLab.h"
#include "widgets/UrlLab.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QTextEdit>
#include <QToolTip>

#include <algorithm>

namespace {

std::string englishDictionary() {
    QFile f(QStringLiteral(CENTROVA_DATA_DIR "/centrova_en.itl"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

QString num(const TFrmMeasLoc& w, double v) {
    return w.Numbers().Number(v);
}

// Runs the event loop until the narrator has looked at the last change.
QString heard(TFrmMeasLoc& w) {
    QTest::qWait(1);
    w.Speech()->Narrator()->Look();
    return w.Speech()->Announcer()->LastText();
}

} // namespace

TEST(LessonNarrator, SaysTheHelpAndTheValuesAfterEachButtonAndKey) {
    LessonWindow l(1234, englishDictionary());
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    const TSampleModel& m = w.Model();
    TLessonAnnouncer& a = *w.Speech()->Announcer();
    heard(w);
    const int before = a.Count();

    l.key(Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(LessonWindow::waitFor([&] { return w.LessonStep() == 1; }));
    QString said = heard(w);
    EXPECT_TRUE(said.startsWith("Click near a red mark")) << said.toStdString();
    EXPECT_TRUE(said.endsWith("Chosen value " + num(w, m.SampleData(w.Keys()->ChosenSample()))))
        << said.toStdString();
    EXPECT_GT(a.Count(), before);

    l.key(Qt::Key_End);
    const std::int32_t largest = w.Keys()->ChosenSample();
    EXPECT_EQ(heard(w), "Chosen value " + num(w, m.SampleData(largest)));
    l.key(Qt::Key_Space);
    EXPECT_EQ(heard(w), "Picked value " + num(w, m.SampleData(largest)) + ".");
    l.key(Qt::Key_Home);
    said = heard(w);
    EXPECT_TRUE(said.startsWith("Value at 0.00. Mean " + w.NLabMean->DisplayText()))
        << said.toStdString();
    l.key(Qt::Key_Escape);
    said = heard(w);
    EXPECT_TRUE(said.startsWith("Value put down at 0.00.")) << said.toStdString();
    EXPECT_TRUE(said.contains("Click near a red mark")) << said.toStdString();

    w.SBAddDataClick();
    EXPECT_TRUE(heard(w).startsWith("Now 50 values. Click near a red mark"));
    w.SBResetClick();
    said = heard(w);
    EXPECT_TRUE(said.startsWith("New sample of 30 values. A random sample")) << said.toStdString();
    // The notice is a notification to a screen reader, and shows nothing.
    QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(a.Notice());
    EXPECT_EQ(notice->role(), QAccessible::Notification);
    EXPECT_EQ(notice->text(QAccessible::Name), said);
    EXPECT_EQ(a.Notice()->size(), QSize(1, 1));
}

TEST(LessonNarrator, TellsTheTeachersAgainUndoAndRedoWithTheMeasures) {
    LessonWindow l(1234, englishDictionary());
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    const TSampleModel& m = w.Model();
    l.key(Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(LessonWindow::waitFor([&] { return w.LessonStep() == 1; }));
    l.key(Qt::Key_End);
    const std::int32_t largest = w.Keys()->ChosenSample();
    const QString from = num(w, m.SampleData(largest));
    l.key(Qt::Key_Space);
    l.key(Qt::Key_Home);
    l.key(Qt::Key_Escape);
    heard(w);
    const QString meanMoved = w.NLabMean->DisplayText();

    // Undo: where the value is back, then how the measures moved; no put-down of the student's.
    l.key(Qt::Key_Z, Qt::ControlModifier);
    QString said = heard(w);
    EXPECT_TRUE(said.startsWith("Move undone: the value is back at " + from + ". Mean " +
                                w.NLabMean->DisplayText()))
        << said.toStdString();
    EXPECT_FALSE(said.contains("put down")) << said.toStdString();
    l.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    said = heard(w);
    EXPECT_TRUE(said.startsWith("Move redone: the value is at 0.00. Mean " + meanMoved))
        << said.toStdString();

    // Again while a value is picked and moved: the sample back, nothing put down.
    l.key(Qt::Key_End);
    l.key(Qt::Key_Space);
    l.key(Qt::Key_Home);
    heard(w);
    w.Again();
    said = heard(w);
    EXPECT_TRUE(said.startsWith("The same sample again. Mean ")) << said.toStdString();
    EXPECT_FALSE(said.contains("put down")) << said.toStdString();
    EXPECT_EQ(w.LessonStep(), 1);
}

TEST(LessonNarrator, ReportsAtMostEveryHalfSecondAndAlwaysWhereTheValueStops) {
    LessonWindow l(77, englishDictionary());
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    TLessonNarrator& n = *w.Speech()->Narrator();
    TLessonAnnouncer& a = *w.Speech()->Announcer();
    qint64 now = 1000;
    n.Clock = [&now] { return now; };
    w.SBNextClick();
    w.PickValue(w.Model().SampleData(1));
    heard(w);

    // By the pointer: the first move is reported at once, without a position.
    const int first = a.Count();
    l.moveTo(20.0, -1.5);
    EXPECT_TRUE(heard(w).startsWith("Mean " + w.NLabMean->DisplayText()))
        << a.LastText().toStdString();
    EXPECT_EQ(a.Count(), first + 1);
    // Moves within the half second wait; the report comes for where the value is then.
    now += 100;
    l.moveTo(22.0, -1.5);
    heard(w);
    now += 100;
    l.moveTo(24.0, -1.6);
    heard(w);
    EXPECT_EQ(a.Count(), first + 1);
    EXPECT_TRUE(n.ReportPending());
    now += 300;
    n.ReportNow();
    EXPECT_EQ(a.Count(), first + 2);
    EXPECT_TRUE(a.LastText().startsWith("Mean " + w.NLabMean->DisplayText()))
        << a.LastText().toStdString();
    EXPECT_FALSE(n.ReportPending());

    // Put down while a report waits: the put-down says it.
    now += 100;
    l.moveTo(10.0, -1.5);
    heard(w);
    EXPECT_TRUE(n.ReportPending());
    w.PutDown();
    const QString said = heard(w);
    EXPECT_FALSE(n.ReportPending());
    EXPECT_TRUE(said.contains("Mean " + w.NLabMean->DisplayText())) << said.toStdString();
}

TEST(LessonNarrator, TheReportNamesWhatMovedAndWhatDidNot) {
    LessonWindow l(3, englishDictionary());
    ASSERT_TRUE(l.ok);
    const TLessonNarrator& n = *l.w().Speech()->Narrator();
    using A = std::array<QString, TSampleModel::MeasureCount>;
    const A base{"1.00", "2.00", "3.00", "4.00"}; // mean, trimmed mean, median, mode
    EXPECT_EQ(n.ReportText(base, base), "No measure changed");
    EXPECT_EQ(n.ReportText(base, A{"1.10", "2.00", "3.00", "4.00"}),
              "Mean 1.10; Trimmed Mean, Median and Mode unchanged");
    EXPECT_EQ(n.ReportText(base, A{"1.10", "2.10", "3.00", "4.00"}),
              "Mean 1.10, Trimmed Mean 2.10; Median and Mode unchanged");
    EXPECT_EQ(n.ReportText(base, A{"1.10", "2.10", "3.00", "4.50"}),
              "Mean 1.10, Trimmed Mean 2.10, Mode 4.50; Median unchanged");
    EXPECT_EQ(n.ReportText(base, A{"0.90", "2.10", "3.10", "4.50"}),
              "Mean 0.90, Trimmed Mean 2.10, Median 3.10, Mode 4.50");
}

TEST(LessonNarrator, TheHistogramsShapeAndItsClassesOnRequest) {
    LessonWindow l(1234, englishDictionary());
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    const TSampleModel& m = w.Model();
    double lo = 25.0, hi = 0.0;
    for (std::int32_t p = 1; p <= m.SampleCount(); ++p) {
        lo = std::min(lo, m.SampleData(p));
        hi = std::max(hi, m.SampleData(p));
    }
    std::int32_t tallest = 0;
    for (std::int32_t c = 0; c < TSampleModel::ClassCount; ++c)
        if (m.ClassCounts(c) > m.ClassCounts(tallest))
            tallest = c;
    l.key(Qt::Key_H);
    EXPECT_EQ(w.Speech()->Announcer()->LastText(),
              QStringLiteral("30 values from %1 to %2; tallest class %3 to %4 with %5")
                  .arg(num(w, lo), num(w, hi))
                  .arg(tallest)
                  .arg(tallest + 1)
                  .arg(m.ClassCounts(tallest)));
    // C walks the classes that hold values, lowest first; then says there are no more.
    std::int32_t total = 0;
    int steps = 0;
    for (; steps < TSampleModel::ClassCount + 1; ++steps) {
        l.key(Qt::Key_C);
        const QString said = w.Speech()->Announcer()->LastText();
        if (said == "No more classes")
            break;
        const QStringList parts = said.split(QLatin1Char(' '));
        ASSERT_GE(parts.size(), 4) << said.toStdString();
        const std::int32_t c = parts.at(0).toInt();
        EXPECT_EQ(said.endsWith(" 1 value") ? 1 : parts.at(3).toInt(), m.ClassCounts(c))
            << said.toStdString();
        total += m.ClassCounts(c);
    }
    EXPECT_EQ(total, 30);
    EXPECT_LT(steps, TSampleModel::ClassCount + 1);
    // Letters that mean nothing in step 0 change nothing.
    EXPECT_EQ(w.LessonStep(), 0);
}

TEST(LessonNavigation, TabGoesThroughTheWindowInReadingOrder) {
    LessonWindow l(1234, englishDictionary());
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    const std::vector<QWidget*> order = w.Speech()->Navigation()->TabOrder();
    const std::vector<QWidget*> want{w.SBExit,     w.SBReset,    w.SBAddData, w.SBNext,
                                     w.SBAbout,    w.MemoHelp,   w.RChart1,   w.NLabMode,
                                     w.NLabMedian, w.NLabTrMean, w.NLabMean};
    EXPECT_EQ(order, want);
    ASSERT_TRUE(w.RChart1->hasFocus());
    // From the histogram on, round the window and back to it.
    for (std::size_t i = 7; i < want.size() + 7; ++i) {
        l.key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), want.at(i % want.size())) << i;
    }
    EXPECT_TRUE(w.RChart1->hasFocus());
    // A click does not take the focus from the histogram: the mouse works as it did.
    QTest::mouseClick(w.SBNext, Qt::LeftButton);
    EXPECT_TRUE(w.RChart1->hasFocus());

    // A measure's box, focused: a frame shows it, and it describes how it is computed and
    // the range it has covered; Shift+F1 shows that beside it.
    l.key(Qt::Key_Tab, Qt::ShiftModifier);
    l.key(Qt::Key_Tab, Qt::ShiftModifier);
    l.key(Qt::Key_Tab);
    l.key(Qt::Key_Tab);
    l.key(Qt::Key_Tab);
    ASSERT_TRUE(w.NLabMode->hasFocus());
    l.key(Qt::Key_Tab);
    l.key(Qt::Key_Tab);
    l.key(Qt::Key_Tab);
    ASSERT_TRUE(w.NLabMean->hasFocus());
    const QString described = w.NLabMean->accessibleDescription();
    EXPECT_TRUE(described.startsWith("the sum of the 30 values divided by 30; Mean "))
        << described.toStdString();
    EXPECT_TRUE(described.contains("moved between")) << described.toStdString();
    const auto frame = w.NLabMean->findChild<QWidget*>(QStringLiteral("FocusFrame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    l.key(Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(LessonWindow::waitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), described);
    QToolTip::hideText();
    l.key(Qt::Key_Tab);
    EXPECT_FALSE(frame->isVisible());

    // The window is a window to a screen reader; the help pane is named.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&w)->role(), QAccessible::Window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.MemoHelp)->text(QAccessible::Name), "Help");
}

TEST(AboutBoxKeys, TitleWithoutAccessKeyOpensOnOkAndTabsThroughTheLinks) {
    EXPECT_EQ(TFrmAbout::WithoutAccessKey("&About"), "About");
    EXPECT_EQ(TFrmAbout::WithoutAccessKey("R&&D"), "R&D");
    EXPECT_EQ(TFrmAbout::WithoutAccessKey("&a&&b&"), "a&b");
    EXPECT_EQ(TFrmAbout::WithoutAccessKey(""), "");

    LessonWindow l(1234, englishDictionary());
    ASSERT_TRUE(l.ok);
    TFrmAbout* about = l.w().AboutBox();
    about->setWindowTitle("&About");
    about->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(about));
    EXPECT_EQ(about->windowTitle(), "About");
    EXPECT_EQ(about->focusWidget(), about->BButOK)
        << (about->focusWidget() ? about->focusWidget()->objectName().toStdString() : "none");
    QTest::keyClick(about->windowHandle(), Qt::Key_Tab);
    EXPECT_TRUE(about->UrlLabQRXSuite->hasFocus());
    QTest::keyClick(about->windowHandle(), Qt::Key_Tab);
    EXPECT_TRUE(about->UrlLabSimulations->hasFocus());
    // A focused link shows its active font, as under the mouse; and it is a link to a
    // screen reader, named by its caption and described by its address.
    EXPECT_EQ(about->UrlLabSimulations->font(), about->UrlLabSimulations->FontActive());
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(about->UrlLabSimulations);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), about->UrlLabSimulations->Caption());
    EXPECT_EQ(link->text(QAccessible::Description), about->UrlLabSimulations->URL());
    ASSERT_NE(link->actionInterface(), nullptr);
    EXPECT_EQ(link->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    about->hide();
}
