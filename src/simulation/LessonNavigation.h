#pragma once
// The main window by Tab and Shift+Tab, in reading order: the five buttons, the help text,
// the histogram and the four measures, each showing the focus when it has it; a measure's box
// describes, when it takes the focus, how it is computed and the range it has covered;
// Shift+F1 shows that description of the focused item. The window is presented to a screen
// reader as a window.

#include <QObject>
#include <QPointer>

#include <utility>
#include <vector>

class QWidget;
class TFocusFrame;
class TFrmMeasLoc;

class TLessonNavigation : public QObject {
    Q_OBJECT
public:
    // The help pane's name for a screen reader (a dictionary key).
    static constexpr const char* HelpName = "Help";
    explicit TLessonNavigation(TFrmMeasLoc& window);

    // The window's Tab order, first to last.
    std::vector<QWidget*> TabOrder() const;
    // Shift+F1: the focused item's description as a tooltip beside it, and spoken.
    void ShowFocusedDescription();
    // What the measure's box says when it takes the focus: how it is computed, then its
    // value and the range it has covered.
    QString Description(QWidget* label) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFrmMeasLoc& w;
    // Each measure's box with the frame that shows its focus; either may go first as the
    // window is taken apart.
    std::vector<std::pair<QPointer<QWidget>, QPointer<TFocusFrame>>> frames;
};
