#pragma once
// What a screen reader learns of a numeric label: its name and its text are what the label
// shows, the quantity and the number ("Mean 8.21"), so that a screen reader speaks both when
// the label takes the focus and in a review of the window. The label is read-only: it offers
// no value to set and no action, and announces every change of what it shows.

#include <QAccessibleWidget>

class TNumLab;

class TNumLabAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TNumLabAccessible(TNumLab* label);

    // Makes Qt's accessibility use this interface for every TNumLab; safe to call often.
    static void Install();

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // The text a screen reader reads: the left text, the shown number and the right text,
    // one space between each two that are not empty.
    static QString Spoken(TNumLab* label);

    // Text: the shown text; read only, nothing to select.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    TNumLab* label() const;
    QString shown() const;
};
