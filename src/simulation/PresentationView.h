#pragma once
// The presentation view, for a lesson shown on a projector: the strip chart's bands in a
// strong colour, each strip named at its left and its band's width written at its right, the
// strip's x range zoomed around the measures with a scale below it, and the picked value
// drawn 3 pixels wide with its number beside it. F5 or the histogram's menu switch it; off,
// the window looks exactly as it always does.

#include "platform/Colors.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

class Canvas;
class TFrmMeasLoc;

class TPresentationView : public QObject {
    Q_OBJECT
public:
    // The bands' colour: at least 3:1 against white (the chart's background) and against
    // the window's face; the value lines are black here, which stands out on it as well.
    static constexpr TColor BandColor = RGBColor(0, 110, 140);
    static constexpr TColor ValueColor = clBlack;
    // The picked value's mark, in pixels wide.
    static constexpr int PickedWidth = 3;
    // The histogram's text label that carries the picked value's number.
    static constexpr int NumberLabel = 1;
    // The dictionary key of the menu entry.
    static constexpr const char* MenuText = "Presentation view";
    // Pixels between a strip's name or width and the data area, and around the number.
    static constexpr int TextGap = 6;

    explicit TPresentationView(TFrmMeasLoc& window);
    // The window deletes this while its charts still exist.
    ~TPresentationView() override;

    bool On() const { return on; }
    // Switches the view and redraws both charts.
    void SetOn(bool value);
    void Toggle() { SetOn(!on); }

    // While the window rebuilds its charts: the strip's range, margins, scale and texts for
    // the lesson as it is now (nothing while off); the picked mark's width.
    void PrepareStrip();
    int PickedMarkWidth() const { return on ? PickedWidth : 1; }
    // The number beside the picked value at x, or no number.
    void ShowPickedNumber(std::optional<double> x);

    // What the strips' margins say, bottom strip first (the measure table's order): the
    // measures' names and their bands' widths; empty while off.
    const std::array<QString, 4>& StripNames() const { return names; }
    const std::array<QString, 4>& StripWidths() const { return widths; }
    // A number as these texts and the picked number write it: two decimals.
    static QString Number(double x);

private:
    void drawStripTexts(Canvas& c);
    void restoreStrip();

    TFrmMeasLoc& w;
    bool on = false;
    std::array<QString, 4> names;
    std::array<QString, 4> widths;
    // The strip chart's own settings, put back when the view is switched off.
    struct TStripSettings {
        int marginLeft = 0;
        int marginRight = 0;
        int marginBottom = 0;
        bool autoRedraw = true;
    };
    TStripSettings saved;
};
