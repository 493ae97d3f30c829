#pragma once
// The Influence view, a window of its own: for one value of the sample, each measure as a
// function of where that value is put (0 to 25, the others fixed), in the strip chart's
// order, with a cursor at the value's current place that follows every move.

#include "simulation/Influence.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QLabel;
class TFrmMeasLoc;
class TMeasurePlot;

class TFrmInfluence : public QWidget {
    Q_OBJECT
public:
    // The dictionary keys of its texts.
    static constexpr const char* TitleText = "Influence of one value";
    static constexpr const char* NoneText =
        "No value picked or chosen: pick a value on the histogram, or choose one with the "
        "arrow keys, to see how each measure depends on where it is put.";
    static constexpr const char* HeadText =
        "Value <%1%> (now at <%2%>) put anywhere from 0 to 25, the others fixed";
    static constexpr const char* RangeText = "<%1%> from <%2%> to <%3%>";
    static constexpr const char* DescriptionText =
        "Each measure as the value at position <%1%> is put anywhere from 0 to 25. <%2%>";

    explicit TFrmInfluence(TFrmMeasLoc& window);

    // Draws again from the lesson: the curves when the sample (besides the shown value)
    // or the value shown changed, the cursor always.
    void Update();
    // A new sample: the value last picked is no longer shown once put down.
    void ForgetPicked() { remembered = 0; }
    // The lesson changed otherwise than by a move of the shown value (its settings, say):
    // the next Update computes the curves again.
    void Invalidate() { stale = true; }
    // The position whose curves are shown, 0 for none.
    std::int32_t Position() const { return curves.Position; }
    const TInfluenceCurves& Curves() const { return curves; }
    TMeasurePlot* Chart() const { return chart; }
    QLabel* Head() const { return head; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::int32_t shownPosition() const;
    void redraw();

    TFrmMeasLoc& w;
    QLabel* head = nullptr;
    TMeasurePlot* chart = nullptr;
    TInfluenceCurves curves;
    // The sample the curves were computed from, the shown value left out (set to 0).
    std::vector<double> basis;
    // The last value picked, kept after it is put down until the sample is a new one.
    std::int32_t remembered = 0;
    bool stale = true;
};
