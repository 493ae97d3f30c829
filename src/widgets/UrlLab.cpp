/*
 * A plain-text label that acts as a link. Pointer entry or keyboard focus switches it to the
 * active font and colour, and leaving switches it back to the normal ones. Click opens an http or
 * https address through Shell, starts a program whose name ends in .exe with taskParams, or throws
 * EQRXURLLabError. OnClick fires only after a successful Click. A left-button release inside the
 * label, or Return, Enter or Space pressed without modifiers, goes through clickFromEvent, which
 * shows any such error in a message box.
 */
#include "widgets/UrlLab.h"

#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "widgets/EQRXURLLabError.h"
#include "widgets/UrlLabAccessible.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>

#include <string>

// The active and normal look both start as the initial font and colour, so hovering changes
// nothing until SetFontActive or SetFontActiveColor is called.
TUrlLab::TUrlLab(QWidget* owner)
    : QLabel(owner), fontActive(font()), normalFont(font()), fontActiveColor(FontColor()),
      normalColor(FontColor()) {
    // "&" shows as itself: plain text, no mnemonics.
    setTextFormat(Qt::PlainText);
    // Reached by Tab, never taken by a click: the mouse works the label as it always did.
    setFocusPolicy(Qt::TabFocus);
    TUrlLabAccessible::Install();
}

// Records the current font and colour as what leaving and losing focus restore. Call it after the
// look is set, or those events bring back the constructor's look.
void TUrlLab::Loaded() {
    normalFont = font();
    normalColor = FontColor();
}

// The text colour is kept in the palette's WindowText role, not in a field.
QColor TUrlLab::FontColor() const { return palette().color(QPalette::WindowText); }

void TUrlLab::SetFontColor(const QColor& value) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, value);
    setPalette(p);
}

// Only stored: the new colour appears at the next entry or focus, because update() does not change
// the font being shown.
void TUrlLab::SetFontActiveColor(const QColor& value) {
    fontActiveColor = value;
    if (isVisible()) {
        update();
    }
}

void TUrlLab::showFont(const QFont& f, const QColor& colour) {
    setFont(f);
    SetFontColor(colour);
}

void TUrlLab::SetFontActive(const QFont& value) {
    fontActive = value;
    if (isVisible()) {
        update();
    }
}

// Only ' ' characters are removed, so tabs and newlines stay. "  a b " becomes "a b", and a string
// of blanks becomes empty.
QString TUrlLab::StripBlanks(const QString& value) {
    qsizetype start = 0;
    qsizetype end = value.size();
    while (start < end && value[start] == QLatin1Char(' ')) {
        ++start;
    }
    while (end > start && value[end - 1] == QLatin1Char(' ')) {
        --end;
    }
    return value.mid(start, end - start);
}

void TUrlLab::SetURL(const QString& value) {
    url = StripBlanks(value);
    if (isVisible()) {
        update();
    }
}

void TUrlLab::SetTaskParams(const QString& value) {
    taskParams = StripBlanks(value);
    if (isVisible()) {
        update();
    }
}

std::string TUrlLab::errorPrefix() const {
    return "Component \"" + objectName().toStdString() + "\": ";
}

// An empty address skips straight to OnClick. The scheme test ignores case. A throw leaves before
// OnClick fires.
void TUrlLab::Click() {
    if (!url.isEmpty()) {
        const QString lower = url.toLower();
        // Secure web addresses are web addresses too.
        if (lower.startsWith(QLatin1String("http://")) ||
            lower.startsWith(QLatin1String("https://"))) {
            const QCursor old = cursor();
            setCursor(Qt::BusyCursor);
            // Lets the busy cursor appear before the possibly slow open blocks the event loop.
            QCoreApplication::processEvents();
            Shell().OpenUrl(url);
            setCursor(old);
        } else {
            if (QFileInfo(url).suffix().toLower() != QLatin1String("exe")) {
                throw EQRXURLLabError(errorPrefix() + "URL of URLLab is invalid");
            }
            const int result = Shell().StartProgram(url, taskParams);
            // A result of 32 or less counts as a failure, unless it is -1: 2 throws with
            // "errnum=2", while 33 and -1 pass.
            if (result <= 32 && result != -1) {
                throw EQRXURLLabError(errorPrefix() + "Cannot start executable (errnum=" +
                                      std::to_string(result) + ")");
            }
        }
    }
    Fire(OnClick, this);
}

void TUrlLab::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    Fire(OnMouseEnter, this);
    // A disabled label still fires OnMouseEnter but keeps its font.
    if (isEnabled()) {
        showFont(fontActive, fontActiveColor);
    }
}

void TUrlLab::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    Fire(OnMouseLeave, this);
    if (isEnabled()) {
        showFont(normalFont, normalColor);
    }
}

void TUrlLab::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A release outside the label cancels the click, as a button does.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        return;
    }
    clickFromEvent();
}

void TUrlLab::clickFromEvent() {
    // No exception may leave an event handler: an address the label cannot use is told to
    // the user here.
    try {
        Click();
    } catch (const EQRXURLLabError& e) {
        ShowMessage(this, QString::fromStdString(e.what()));
    }
}

void TUrlLab::keyPressEvent(QKeyEvent* event) {
    const int k = event->key();
    // The test requires no modifiers at all, so Shift+Enter goes on to QLabel.
    if (event->modifiers() == Qt::NoModifier
        && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space)) {
        event->accept();
        clickFromEvent();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TUrlLab::focusInEvent(QFocusEvent* event) {
    QLabel::focusInEvent(event);
    if (isEnabled())
        showFont(fontActive, fontActiveColor);
}

void TUrlLab::focusOutEvent(QFocusEvent* event) {
    QLabel::focusOutEvent(event);
    // If the pointer is still over the label, it keeps the active look, and leaveEvent restores
    // the normal one later.
    if (isEnabled() && !underMouse())
        showFont(normalFont, normalColor);
}
