/*
 * Gives the lesson window its keyboard: window-wide shortcuts, access-key underlines drawn through
 * a proxy style, and an event filter on the histogram. The filter passes each key press first to
 * the typing, then to the view keys, then to the lesson's step keys, and stops at the first one
 * that takes it. The shared state is the keyboard choice (a sample position, or 0), the typed
 * number, and whether cues show; nothing here sets the cues back off once they are on. After each
 * change, UpdateCharts is asked to redraw, and the window calls AddChoiceMarker while it builds
 * the histogram.
 */
#include "simulation/LessonKeys.h"

#include "chart/RChart.h"
#include "platform/Colors.h"
#include "simulation/FocusFrame.h"
#include "simulation/KeyCueStyle.h"
#include "simulation/LessonNarrator.h"
#include "simulation/LessonNumbers.h"
#include "simulation/LessonSpeech.h"
#include "simulation/Measloc.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// Every shortcut is parented to the window, so it acts wherever the focus is inside the window.
// Each connection uses this object as its context, so the shortcuts go quiet once this object is
// deleted.
TLessonKeys::TLessonKeys(TFrmMeasLoc& window) : QObject(&window), w(window) {
    setObjectName(QStringLiteral("LessonKeys"));
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &w);
    connect(quit, &QShortcut::activated, this, [this] { w.SBExitClick(); });
    // F1 lists the keys in the help pane, without leaving the window (the sample stays).
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), &w);
    // Without a speech component the window has no narrator, and F1 then does nothing.
    connect(help, &QShortcut::activated, this, [this] {
        if (w.Speech())
            w.Speech()->Narrator()->ToggleKeyList();
    });
    auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), &w);
    connect(undo, &QShortcut::activated, this, [this] { w.Undo(); });
    auto* redo = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &w);
    connect(redo, &QShortcut::activated, this, [this] { w.Redo(); });
    // Ctrl++ (or Ctrl+= without Shift), Ctrl+- and Ctrl+0 zoom the whole window.
    for (const QKeySequence& k :
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)})
        connect(new QShortcut(k, &w), &QShortcut::activated, this, [this] { w.ZoomIn(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), &w), &QShortcut::activated, this,
            [this] { w.ZoomOut(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), &w), &QShortcut::activated, this,
            [this] { w.ZoomReset(); });

    // Access keys come from the "&" in the buttons' captions; their underlines wait for the
    // keyboard, like the other cues.
    cueStyle = new TKeyCueStyle([this] { return cuesShown; });
    // The style is owned by this object. The destructor hands the buttons back their default style
    // before the children, this style among them, are deleted.
    cueStyle->setParent(this);
    for (QToolButton* b : {w.SBExit, w.SBReset, w.SBAddData, w.SBNext, w.SBAbout})
        b->setStyle(cueStyle);

    // The number being typed stands in the histogram's lower left corner, below the scale.
    w.RChart1->SetCaptionAnchorHoriz(cahControlLeft);
    w.RChart1->SetCaptionAnchorVert(cavControlBottom);
    w.RChart1->SetCaptionPosX(6);
    w.RChart1->SetCaptionPosY(-18);
    w.RChart1->SetCaptionAlignment(taLeftJustify);
    // The frame is a child of the histogram and covers its whole rectangle; updateFrame shows it
    // only once the cues are on and the histogram has focus.
    frame = new TFocusFrame(w.RChart1);
    frame->hide();
    w.RChart1->installEventFilter(this);
}

// Passing nullptr gives each button the application's style again, so no button is left holding
// cueStyle after it is deleted as this object's child.
TLessonKeys::~TLessonKeys() {
    for (QToolButton* b : {w.SBExit, w.SBReset, w.SBAddData, w.SBNext, w.SBAbout})
        b->setStyle(nullptr);
}

// Takes positions 1..SampleCount and sorts them by value; stable_sort keeps equal values in
// position order. Example: the values 5, 2, 5 at positions 1, 2, 3 give the order 2, 1, 3.
std::vector<std::int32_t> TLessonKeys::ValueOrder() const {
    const TSampleModel& m = w.Model();
    std::vector<std::int32_t> order;
    // The max with 0 keeps a negative count from turning into a huge size_t reservation.
    order.reserve(static_cast<std::size_t>(std::max(0, m.SampleCount())));
    for (std::int32_t p = 1; p <= m.SampleCount(); ++p)
        order.push_back(p);
    std::stable_sort(order.begin(), order.end(), [&m](std::int32_t a, std::int32_t b) {
        return m.SampleData(a) < m.SampleData(b);
    });
    return order;
}

// A stored choice outside 1..n (0 before any key, or a position left over after the sample shrank)
// falls back to the middle mark in value order, at index (size−1)/2. For 4 samples that is index
// 1, the lower of the two middle marks; an empty sample gives 0.
std::int32_t TLessonKeys::ChosenSample() const {
    const std::int32_t n = w.Model().SampleCount();
    if (choice >= 1 && choice <= n)
        return choice;
    const std::vector<std::int32_t> order = ValueOrder();
    return order.empty() ? 0 : order.at((order.size() - 1) / 2);
}

// Runs only once. The buttons repaint so the style can draw their underlines, and in step 1 the
// charts are rebuilt so the choice marker appears.
void TLessonKeys::ShowCues() {
    if (cuesShown)
        return;
    cuesShown = true;
    for (QToolButton* b : {w.SBExit, w.SBReset, w.SBAddData, w.SBNext, w.SBAbout})
        b->update();
    updateFrame();
    if (w.LessonStep() == 1)
        w.UpdateCharts();
}

// Outside step 2 any leftover typing is dropped, so the caption clears after the value is put
// down. The caption is set only when its text differs.
void TLessonKeys::showTyping() {
    if (w.LessonStep() != 2)
        typed.clear();
    const QString caption =
        typed.isEmpty() ? QString()
                        : w.Translate(QLatin1String(TypingText), {w.Numbers().Typed(typed)});
    if (w.RChart1->Caption() != caption)
        w.RChart1->SetCaption(caption);
}

// showTyping runs on every redraw in any step, so the caption tracks the typing even when no
// marker is drawn.
void TLessonKeys::AddChoiceMarker() {
    showTyping();
    if (!cuesShown || w.LessonStep() != 1)
        return;
    const std::int32_t p = ChosenSample();
    if (p < 1)
        return;
    const double v = w.Model().SampleData(p);
    TRChart* c = w.RChart1;
    c->SetFillColor(clGreen);
    c->SetDataColor(clGreen);
    // A block 0.2 wide, centred on the chosen value, spanning −2.75 to −3.35 on the chart's
    // vertical scale.
    c->AddRectangle(v - 0.1, -2.75, v + 0.1, -3.35);
}

void TLessonKeys::updateFrame() {
    frame->setGeometry(w.RChart1->rect());
    frame->setVisible(cuesShown && w.RChart1->hasFocus());
}

// Only the histogram's events are handled here. Returning true keeps a key from the histogram;
// otherwise the base class lets the event go on.
bool TLessonKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != w.RChart1)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A shortcut pressed while the histogram has focus, such as Ctrl+Z, also counts as
        // keyboard use.
        ShowCues();
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        ShowCues();
        // Typing is possible only while a value is picked. In any other step a leftover typed text
        // is cleared and typeKey is skipped.
        if (w.LessonStep() != 2)
            typed.clear();
        else if (typeKey(key->key(), key->text()))
            return true;
        if (viewKey(key->key(), key->modifiers()))
            return true;
        if (keyPress(key->key(), key->modifiers().testFlag(Qt::ShiftModifier)))
            return true;
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Resize:
        updateFrame();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Any Ctrl, Alt or Meta lets the key pass, so Ctrl shortcuts still work. Shift alone does not stop
// these keys, so Shift+E also toggles the view.
bool TLessonKeys::viewKey(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key) {
    case Qt::Key_E:
        w.SetExplained(!w.Explained());
        return true;
    case Qt::Key_BracketLeft:
        w.StepTrimPercent(-1);
        return true;
    case Qt::Key_BracketRight:
        w.StepTrimPercent(+1);
        return true;
    default:
        return false;
    }
}

// In step 1, the arrow keys and Home/End move the choice in value order, and Space, Return or
// Enter pick the chosen value. In step 2, Left and Right move the picked value by SmallStep, or by
// LargeStep with Shift, and Home/End send it to the range's ends. Escape or a put key puts it
// down. Return and Escape reach this point in step 2 only when nothing is typed.
bool TLessonKeys::keyPress(int key, bool shift) {
    const bool put = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool move =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
    if (w.LessonStep() == 1) {
        if (move) {
            moveChoice(key);
            return true;
        }
        if (put) {
            const std::int32_t p = ChosenSample();
            if (p >= 1)
                w.PickValue(w.Model().SampleData(p));
            return true;
        }
    } else if (w.LessonStep() == 2) {
        const TSampleModel& m = w.Model();
        const double now = m.SampleData(m.SelectedSample());
        const double step = shift ? LargeStep : SmallStep;
        switch (key) {
        case Qt::Key_Left:
            movePicked(now - step);
            return true;
        case Qt::Key_Right:
            movePicked(now + step);
            return true;
        case Qt::Key_Home:
            movePicked(TLesson::ValueRange.Low);
            return true;
        case Qt::Key_End:
            movePicked(TLesson::ValueRange.High);
            return true;
        case Qt::Key_Escape:
            w.PutDown();
            return true;
        default:
            if (put) {
                w.PutDown();
                return true;
            }
        }
    }
    return false; // step 0, and keys of no meaning here
}

std::optional<double> TLessonKeys::TypedValue(const QString& text) {
    QString plain = text;
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double x = plain.toDouble(&ok);
    if (!ok || text.isEmpty() || !std::isfinite(x))
        return std::nullopt;
    return TLesson::ValueRange.Clamp(x);
}

// Digits and separators are always taken, even when they are not appended (a second separator, or
// MaxTypedLength reached), so they never reach the step keys. Other keys are taken only while
// something is typed. Escape then only clears the typing, so it does not also put the value down.
// Enter on an unparseable text such as "." just clears it.
bool TLessonKeys::typeKey(int key, const QString& text) {
    const bool digit = text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
    const bool separator = text == QLatin1String(".") || text == QLatin1String(",");
    if (digit || separator) {
        const bool secondSeparator =
            separator && (typed.contains(QLatin1Char('.')) || typed.contains(QLatin1Char(',')));
        if (!secondSeparator && typed.size() < MaxTypedLength)
            typed += text;
        w.UpdateCharts(); // the histogram's description shows the typing
        return true;
    }
    if (typed.isEmpty())
        return false;
    switch (key) {
    case Qt::Key_Backspace:
        typed.chop(1);
        break;
    case Qt::Key_Escape:
        typed.clear(); // cancels the typing; the value stays picked
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const std::optional<double> x = TypedValue(typed);
        typed.clear();
        if (x)
            w.MovePickedTo(*x);
        break;
    }
    default:
        return false; // any other key works as it always does, and the typing stays
    }
    w.UpdateCharts();
    return true;
}

// The rank starts from ChosenSample, including its middle fallback, and stays put at either end.
// Example: with the order 2, 1, 3 and the choice 1 (rank 1), Right gives rank 2 and the choice
// becomes 3. Storing the choice fixes it even when it came from the fallback.
void TLessonKeys::moveChoice(int key) {
    const std::vector<std::int32_t> order = ValueOrder();
    if (order.empty())
        return;
    const auto at = std::find(order.begin(), order.end(), ChosenSample());
    std::size_t rank = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin());
    if (key == Qt::Key_Left && rank > 0)
        --rank;
    else if (key == Qt::Key_Right && rank + 1 < order.size())
        ++rank;
    else if (key == Qt::Key_Home)
        rank = 0;
    else if (key == Qt::Key_End)
        rank = order.size() - 1;
    choice = order.at(rank);
    w.UpdateCharts();
}

// Clamping here covers the arrow steps as well as Home and End.
void TLessonKeys::movePicked(double x) {
    // The pointer cannot leave the histogram's range either.
    w.MovePickedTo(TLesson::ValueRange.Clamp(x));
}
