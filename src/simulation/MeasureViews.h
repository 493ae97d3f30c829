#pragma once
// The two views of why each measure sits where it does, in windows of their own beside the
// main window: Influence (key I) and the Breakdown experiment (key B), also in the context
// menu. It opens and closes them and passes every change of the lesson on to them.

#include "simulation/Lesson.h"

#include <QObject>

class TFrmBreakdown;
class TFrmInfluence;
class TFrmMeasLoc;

class TMeasureViews : public QObject {
    Q_OBJECT
public:
    // The dictionary keys of the context menu's entries.
    static constexpr const char* InfluenceMenuText = "Influence of one value (I)";
    static constexpr const char* BreakdownMenuText = "Breakdown experiment (B)";

    explicit TMeasureViews(TFrmMeasLoc& window);

    // Opens the view (to the front if it is open) or closes it.
    void ToggleInfluence();
    void ToggleBreakdown();
    bool InfluenceShown() const;
    bool BreakdownShown() const;
    // The views, created when first opened; none before.
    TFrmInfluence* Influence() const { return influence; }
    TFrmBreakdown* Breakdown() const { return breakdown; }

    // The lesson changed (before the charts are drawn again).
    void LessonChanged(const TLessonChange& change);
    // The main window drew again: the open views follow.
    void Update();

private:
    TFrmMeasLoc& w;
    TFrmInfluence* influence = nullptr;
    TFrmBreakdown* breakdown = nullptr;
};
