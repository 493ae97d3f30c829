// The URL label: stored addresses, the font while the mouse is over it, and the click that
// opens a web address, starts a program or says why it cannot.

#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "widgets/EQRXURLLabError.h"
#include "widgets/UrlLab.h"
#include "widgets/DateTimeText.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QEnterEvent>
#include <QLocale>
#include <QTest>

#include <vector>

namespace {

// Records every address opened and every program start with its parameters instead of acting on
// them, and StartProgram returns whatever `result` holds, so a test decides the outcome of a
// start.
struct RecordingShell : IShell {
    std::vector<QString> opened;
    std::vector<std::pair<QString, QString>> started;
    // With 42 the first program start in the test goes through without an error and counts as a
    // click.
    int result = 42;
    void OpenUrl(const QString& url) override { opened.push_back(url); }
    int StartProgram(const QString& program, const QString& parameters) override {
        started.emplace_back(program, parameters);
        return result;
    }
};

// Installs the recording shell for one test and clears it on destruction; declared before the
// label, it outlives it.
struct ShellGuard {
    RecordingShell shell;
    ShellGuard() { SetShell(&shell); }
    ~ShellGuard() { SetShell(nullptr); }
};

// Returns the message of an EQRXURLLabError thrown by Click, or an empty string when Click
// returned normally; any other exception passes through.
std::string clickError(TUrlLab& l) {
    try {
        l.Click();
    } catch (const EQRXURLLabError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(UrlLab, AddressesOpenProgramsStartOthersAreRefused) {
    ShellGuard g;
    TUrlLab l;
    l.setObjectName(QStringLiteral("UrlLabHomepage"));
    int clicks = 0;
    l.OnClick = [&](QObject*) { ++clicks; };

    // Surrounding spaces are trimmed, and an upper-case HTTP scheme still counts as a web address
    // that is opened.
    l.SetURL(QStringLiteral("  HTTP://Example.org/a  "));
    EXPECT_EQ(l.URL(), QStringLiteral("HTTP://Example.org/a"));
    l.Click();
    l.SetURL(QStringLiteral("https://example.org/secure"));
    l.Click();
    ASSERT_EQ(g.shell.opened.size(), 2u);
    EXPECT_EQ(g.shell.opened[1], QStringLiteral("https://example.org/secure"));
    EXPECT_EQ(clicks, 2);

    // A path that is not a web address goes to StartProgram, with its parameters trimmed like the
    // address.
    l.SetURL(QStringLiteral("/opt/tools/VIEWER.EXE"));
    l.SetTaskParams(QStringLiteral("  -a b "));
    l.Click();
    ASSERT_EQ(g.shell.started.size(), 1u);
    EXPECT_EQ(g.shell.started[0].second, QStringLiteral("-a b"));
    EXPECT_EQ(clicks, 3);

    // A small result from StartProgram becomes an error carrying the object name and the number,
    // and OnClick is skipped.
    g.shell.result = 2;
    EXPECT_EQ(clickError(l), "Component \"UrlLabHomepage\": Cannot start executable (errnum=2)");
    g.shell.result = -1; // the one small result that means success
    EXPECT_EQ(clickError(l), "");
    // Clicks go 3, then no count for result 2, then 4 for the -1 start.
    EXPECT_EQ(clicks, 4);

    // Only http and https count as addresses here, so ftp is refused before the shell is called.
    l.SetURL(QStringLiteral("ftp://example.org/file"));
    EXPECT_EQ(clickError(l), "Component \"UrlLabHomepage\": URL of URLLab is invalid");
    EXPECT_EQ(clicks, 4); // no OnClick after an error

    // A blank address is stored as empty, and a click then only fires OnClick: the opened list
    // stays at 2.
    l.SetURL(QStringLiteral("    "));
    EXPECT_EQ(l.URL(), QString());
    l.Click();
    EXPECT_EQ(clicks, 5);
    EXPECT_EQ(g.shell.opened.size(), 2u);
}

TEST(UrlLab, MouseButtonReleaseReportsErrorsWithoutThrowing) {
    ShellGuard g;
    std::vector<QString> messages;
    // The handler captures the local vector by reference, so it is removed again before the
    // assertions.
    SetMessageHandler([&](QWidget*, const QString& text) { messages.push_back(text); });
    TUrlLab l;
    l.setObjectName(QStringLiteral("UrlLabX"));
    // The caption is plain text, so the ampersand is shown as typed and not read as a shortcut
    // mark.
    l.SetCaption(QStringLiteral("Q & A"));
    EXPECT_EQ(l.text(), QStringLiteral("Q & A"));
    EXPECT_EQ(l.textFormat(), Qt::PlainText);
    l.resize(100, 20);
    l.SetURL(QStringLiteral("nothing.txt"));
    l.show();
    QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(5, 5));
    SetMessageHandler(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("Component \"UrlLabX\": URL of URLLab is invalid"));
}

TEST(UrlLab, TheLoadedFontComesBackAndDisabledLabelsKeepTheirs) {
    TUrlLab l;
    QFont normal(QStringLiteral("Arial"));
    normal.setPixelSize(12);
    QFont active = normal;
    active.setUnderline(true);
    l.SetFont(normal);
    l.SetFontActive(active);
    // Loaded records the font the label returns to when the mouse leaves.
    l.Loaded();
    QFont later = normal;
    later.setPixelSize(20);
    l.SetFont(later); // after loading: not the font the label returns to
    int enters = 0, leaves = 0;
    l.OnMouseEnter = [&](QObject*) { ++enters; };
    l.OnMouseLeave = [&](QObject*) { ++leaves; };
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&l, &enter);
    EXPECT_TRUE(l.font().underline());
    QCoreApplication::sendEvent(&l, &leave);
    EXPECT_EQ(l.font(), normal);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);

    // A disabled label ignores the enter event and keeps its normal font.
    l.setEnabled(false);
    QCoreApplication::sendEvent(&l, &enter);
    EXPECT_EQ(l.font(), normal);
}

TEST(UrlLab, EachFontCarriesItsColour) {
    // The label's text takes the colour that belongs to the font it shows; the colour of
    // the normal font is the one it had when the layout was loaded.
    TUrlLab l;
    l.SetFontColor(Qt::blue);
    l.SetFontActiveColor(Qt::red);
    // Loaded fixes blue as the colour to return to; the later green is not used on leave.
    l.Loaded();
    l.SetFontColor(Qt::green); // after loading: not the colour the label returns to
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&l, &enter);
    EXPECT_EQ(l.palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(l.FontColor(), QColor(Qt::red));
    QCoreApplication::sendEvent(&l, &leave);
    EXPECT_EQ(l.FontColor(), QColor(Qt::blue));
    // The active colour is also readable as the FontActiveColor property.
    EXPECT_EQ(l.property("FontActiveColor").value<QColor>(), QColor(Qt::red));

    // The label's own text pixels show the colour too.
    l.setText(QStringLiteral("MMMM"));
    l.resize(80, 20);
    QCoreApplication::sendEvent(&l, &enter);
    const QImage shown = l.grab().toImage();
    bool red = false;
    for (int y = 0; y < shown.height() && !red; ++y) {
        for (int x = 0; x < shown.width() && !red; ++x) {
            const QColor c = shown.pixelColor(x, y);
            red = c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    }
    EXPECT_TRUE(red);

    l.setEnabled(false);
    QCoreApplication::sendEvent(&l, &leave);
    EXPECT_EQ(l.FontColor(), QColor(Qt::red)); // a disabled label keeps font and colour
}

TEST(DateTimeText, PatternLanguageAndRange) {
    // The default locale is set so month names and am/pm come out in English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // 45000 days after 30 December 1899 is 15 March 2023; .75 is 18:00.
    EXPECT_EQ(FormatDateTimeValue(45000.75, QStringLiteral("mmm-dd, yyyy")),
              QStringLiteral("Mar-15, 2023"));
    EXPECT_EQ(FormatDateTimeValue(45000.75, QStringLiteral("d/m/yy hh:mm:ss 'at' am/pm")),
              QStringLiteral("15/3/23 18:00:00 at pm"));
    EXPECT_EQ(FormatDateTimeValue(-1.25, QStringLiteral("yyyy-mm-dd hh:nn")),
              QStringLiteral("1899-12-28 18:00"));
    EXPECT_EQ(FormatDateTimeValue(-693593, QStringLiteral("yyyy-mm-dd")),
              QStringLiteral("0001-01-01")); // yyyy keeps four digits
    // A value too far out of range, or NaN, gives no text at all.
    EXPECT_EQ(FormatDateTimeValue(3e6, QStringLiteral("yyyy")), std::nullopt);
    EXPECT_EQ(FormatDateTimeValue(NAN, QStringLiteral("yyyy")), std::nullopt);
}

TEST(UrlLab, EnterAndSpaceWorkAFocusedLinkAsAClick) {
    QWidget top;
    auto* label = new TUrlLab(&top);
    label->SetCaption(QStringLiteral("a link"));
    int clicks = 0;
    label->OnClick = [&clicks](QObject*) { ++clicks; };
    // Tab focus only, so the label takes focus from the keyboard but not from a mouse click.
    EXPECT_EQ(label->focusPolicy(), Qt::TabFocus);
    top.show();
    label->setFocus();
    // Without an address a click only fires OnClick: nothing is opened by the test.
    QTest::keyClick(label, Qt::Key_Return);
    QTest::keyClick(label, Qt::Key_Space);
    // Neither a letter nor Ctrl+Return counts: of the four keys only Return and Space make clicks,
    // giving 2.
    QTest::keyClick(label, Qt::Key_A);
    QTest::keyClick(label, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 2);
    // The accessibility press action works the link as a click too, raising the count to 3.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 3);
}
