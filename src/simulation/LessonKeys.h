#pragma once
// The lesson from the keyboard: the histogram's keys (choose a mark, pick it, move the picked
// value or type where it goes, put it down), Ctrl+Q, F1, undo and redo, and the keyboard cues (access-key underlines, the
// histogram's focus frame and the chosen mark) that appear once the keyboard is used, so
// that a window worked with the mouse looks exactly as it always did.

#include <QObject>

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QProxyStyle;
class TFocusFrame;
class TFrmMeasLoc;

class TLessonKeys : public QObject {
    Q_OBJECT
public:
    // Steps of the picked value: a key press, and with Shift.
    static constexpr double SmallStep = 0.1;
    static constexpr double LargeStep = 1.0;

    explicit TLessonKeys(TFrmMeasLoc& window);
    // The window deletes this while its buttons still exist; they get their style back.
    ~TLessonKeys() override;

    // The keyboard choice: a position of the sample, or 0 before the first key. It starts at
    // the middle mark in value order.
    std::int32_t ChosenSample() const;
    void Choose(std::int32_t position) { choice = position; }
    void ForgetChoice() { choice = 0; }

    // Whether the keyboard has been used in this window: then the cues show.
    bool CuesShown() const { return cuesShown; }
    void ShowCues();

    // In step 1, once the cues show: a green block under the chosen mark, in the free band
    // below the rug; in step 2 the number being typed. Called while the histogram's drawing
    // is built.
    void AddChoiceMarker();

    // The sample's positions by value, equal values in position order.
    std::vector<std::int32_t> ValueOrder() const;

    // While a value is picked: the number typed so far (digits and one decimal separator, a
    // point or a comma), which Enter moves the value to; empty when none is typed.
    const QString& Typed() const { return typed; }
    static constexpr int MaxTypedLength = 12;
    // The value a typed text stands for, within the histogram's range; none for a text that
    // is no number.
    static std::optional<double> TypedValue(const QString& text);
    // The dictionary key of the typing's text at the histogram's lower left corner.
    static constexpr const char* TypingText = "Move to: <%1%>";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPress(int key, bool shift);
    // In every step: E shows or hides the Explain view, [ and ] step the trimmed share.
    bool viewKey(int key, Qt::KeyboardModifiers modifiers);
    bool typeKey(int key, const QString& text);
    void showTyping();
    void moveChoice(int key);
    void movePicked(double x);
    void updateFrame();

    TFrmMeasLoc& w;
    std::int32_t choice = 0;
    QString typed;
    bool cuesShown = false;
    QProxyStyle* cueStyle = nullptr;
    TFocusFrame* frame = nullptr;
};
