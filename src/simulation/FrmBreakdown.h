#pragma once
// The Breakdown view, a window of its own for the breakdown experiment: each step moves the
// largest value not yet moved to 25 in the lesson's sample, and each measure's value is
// plotted against the number of values moved, its breakdown step marked. "Again" ends the
// experiment and gives the sample back as it was drawn or loaded.

#include "simulation/Breakdown.h"
#include "simulation/Lesson.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QPushButton;
class TFrmMeasLoc;
class TMeasurePlot;

class TFrmBreakdown : public QWidget {
    Q_OBJECT
public:
    // The dictionary keys of its texts.
    static constexpr const char* TitleText = "Breakdown experiment";
    static constexpr const char* HeadText =
        "Step <%1%> of <%2%>: the <%1%> largest values moved to 25";
    static constexpr const char* BreaksText = "<%1%>: breaks at <%2%>";
    static constexpr const char* HoldsText = "<%1%>: holds to <%2%>";
    static constexpr const char* StepBackText = "Step back";
    static constexpr const char* StepForwardText = "Step forward";
    static constexpr const char* AgainText = "Again";
    static constexpr const char* DescriptionText =
        "Values moved against measures; the grey band is the range of the values at the start, "
        "from <%1%> to <%2%>. <%3%>";
    static constexpr const char* MeasureText = "<%1%> <%2%>";

    explicit TFrmBreakdown(TFrmMeasLoc& window);

    // Starts the experiment afresh from the lesson's sample: step 0.
    void Start();
    // The lesson changed: a change the experiment did not make starts it afresh from the
    // sample as it is now.
    void LessonChanged(const TLessonChange& change);
    // Steps to k (kept within 0..Steps()): the lesson's sample shows the k largest moved.
    void StepTo(std::int32_t k);
    // Ends the experiment: the lesson's Again, and the window closes.
    void Again();

    std::int32_t Step() const { return step; }
    const TBreakdownSeries& Series() const { return series; }
    TMeasurePlot* Chart() const { return chart; }
    QLabel* Head() const { return head; }
    QPushButton* BackButton() const { return back; }
    QPushButton* ForwardButton() const { return forward; }
    QPushButton* AgainButton() const { return again; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void redraw();
    void showTexts();

    TFrmMeasLoc& w;
    QLabel* head = nullptr;
    TMeasurePlot* chart = nullptr;
    QPushButton* back = nullptr;
    QPushButton* forward = nullptr;
    QPushButton* again = nullptr;
    TBreakdownSeries series;
    std::int32_t step = 0;
    // Set while the experiment's own step changes the lesson.
    bool stepping = false;
};
