/*
 * Gives screen readers a view of a TNumLab. Install registers a factory once, and Qt's
 * accessibility then asks that factory for an interface when it meets a label. Name and text both
 * come from Spoken, so every query formats the value again through DisplayText, which also runs
 * OnBeforeDisplay. The text interface is read-only: selection, cursor and geometry calls report
 * nothing, and setters do nothing.
 */
#include "widgets/NumLabAccessible.h"

#include "widgets/NumLab.h"

#include <QStringList>

#include <algorithm>

namespace {
QAccessibleInterface* numLabFactory(const QString& className, QObject* object) {
    // The cast guards the static_cast in label(), so only a real TNumLab gets this interface; for
    // anything else the factory returns nullptr and Qt looks elsewhere.
    if (className == QLatin1String("TNumLab") && object && object->isWidgetType())
        if (auto* label = qobject_cast<TNumLab*>(object))
            return new TNumLabAccessible(label);
    return nullptr;
}
} // namespace

TNumLabAccessible::TNumLabAccessible(TNumLab* label)
    : QAccessibleWidget(label, QAccessible::Client) {}

void TNumLabAccessible::Install() {
    // A function-local static runs its initializer once, so the calls made by every label's
    // constructor register the factory only one time.
    static const bool installed = [] {
        QAccessible::installFactory(numLabFactory);
        return true;
    }();
    (void)installed;
}

TNumLab* TNumLabAccessible::label() const { return static_cast<TNumLab*>(widget()); }

QString TNumLabAccessible::Spoken(TNumLab* label) {
    QStringList parts;
    // Each part is trimmed, so padding in the side texts never doubles a space. An empty display
    // text, as an Empty label shows, drops out: left "Mean" and right "m" give "Mean m".
    for (const QString& part : {label->LeftText(), label->DisplayText(), label->RightText()})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.join(QLatin1Char(' '));
}

QString TNumLabAccessible::shown() const { return Spoken(label()); }

QString TNumLabAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name: {
        // The quantity and its number: a screen reader speaks a label by its name.
        const QString own = label()->accessibleName();
        return own.isEmpty() ? shown() : own;
    }
    case QAccessible::Value:
        return label()->DisplayText();
    default:
        return QAccessibleWidget::text(t);
    }
}

void* TNumLabAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}


void TNumLabAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    (void)selectionIndex;
    *startOffset = 0;
    *endOffset = 0;
}
int TNumLabAccessible::selectionCount() const { return 0; }
void TNumLabAccessible::addSelection(int startOffset, int endOffset) {
    (void)startOffset;
    (void)endOffset;
}
void TNumLabAccessible::removeSelection(int selectionIndex) { (void)selectionIndex; }
void TNumLabAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    (void)selectionIndex;
    (void)startOffset;
    (void)endOffset;
}
int TNumLabAccessible::cursorPosition() const { return 0; }
void TNumLabAccessible::setCursorPosition(int position) { (void)position; }

QString TNumLabAccessible::text(int startOffset, int endOffset) const {
    const QString all = shown();
    const int n = static_cast<int>(all.size());
    const int from = std::clamp(startOffset, 0, n);
    // A negative end means up to the end, and both ends are clamped so the slice is never reversed
    // or out of range. With "Mean 8.21" (9 characters), text(2, -1) takes 2 to 9 and gives "an
    // 8.21"; text(5, 3) clamps the end to 5 and gives an empty string.
    const int to = endOffset < 0 ? n : std::clamp(endOffset, from, n);
    return all.mid(from, to - from);
}

int TNumLabAccessible::characterCount() const { return static_cast<int>(shown().size()); }
QRect TNumLabAccessible::characterRect(int offset) const {
    (void)offset;
    return {};
}
int TNumLabAccessible::offsetAtPoint(const QPoint& point) const {
    (void)point;
    return -1;
}
void TNumLabAccessible::scrollToSubstring(int startIndex, int endIndex) {
    (void)startIndex;
    (void)endIndex;
}
// Whatever the offset, the answer is one run over the whole text with no attributes.
QString TNumLabAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
