#pragma once
// The chart control's parts, kept out of RChart.h so that a change to one part's header
// rebuilds only the chart and that part's users: the shared display list, the layers' axes
// and scales, the mouse tracker and what the chart does with its decisions, the cross-hairs
// and text labels, the ranges, and the kept pictures. Included by the chart's own sources only.

#include "chart/ChartDataShare.h"
#include "chart/ChartMarks.h"
#include "chart/ChartMouseActions.h"
#include "chart/ChartMouseTracker.h"
#include "chart/ChartPictures.h"
#include "chart/ChartRanges.h"
#include "chart/LayerAxes.h"
#include "chart/RChart.h"

#include <memory>

struct TCustomRChart::TParts final : TChartPictures::IPainter {
    explicit TParts(TCustomRChart& owner)
        : chart(owner), share(&owner), mouse(owner.geometry), actions(owner), ranges(owner) {}

    // How the pictures draw each part: through the chart.
    void PaintOuterArea(Canvas& c) override { chart.DrawOuterArea(c); }
    void PaintDataArea(Canvas& c, int ox, int oy) override { chart.paintDataArea(c, ox, oy); }
    void PaintCrossHairs(QImage& picture, int ox, int oy) override {
        chart.paintCrossHairs(picture, ox, oy);
    }
    void ShowPart(const QRect& r) override { chart.update(chart.ToWidget(r)); }
    // What a repaint of the pictures is made from, as the chart is now.
    TChartPictures::TRepaint repaintOf() const;

    TCustomRChart& chart;
    TChartDataShare share;
    std::unique_ptr<TLayerAxes> layerAxes;
    TChartMouseTracker mouse;
    TChartMouseActions actions;
    TChartRanges ranges;
    std::unique_ptr<TChartMarks> marks;
    TChartPictures pictures{*this};
};
