/*
 * Applies the mouse tracker's decisions to the owning chart. Move lets an open band follow the
 * pointer first, and otherwise asks the tracker for a drag step: starting a drag, moving a
 * cross-hair or label, or panning or zooming the mouse layers. Bands are drawn by XOR on the
 * window's picture, so drawing the same band again erases it. EndBand removes the last band, then
 * either reports its range or applies it. Range changes run with painting suspended and end in one
 * full repaint.
 */
#include "chart/ChartMouseActions.h"

#include "chart/RChartParts.h"
#include "platform/Canvas.h"
#include "platform/Cursors.h"

#include <QCursor>

namespace {

// Layers are numbered from 1 and array slots from 0: layer 1 goes to slot 0, layer MaxLayers to
// slot MaxLayers - 1.
std::size_t slot(int layer) {
    return static_cast<std::size_t>(layer - 1);
}

} // namespace

TChartMouseActions::TChartMouseActions(TCustomRChart& owner) : chart(owner) {}

TCustomRChart::TParts& TChartMouseActions::parts() const {
    return *chart.parts;
}

void TChartMouseActions::UpdateCursor(bool inside) {
    using TCursor = TChartMouseTracker::TCursor;
    // Keep leaves the cursor as it is, Arrow and Cross map to Qt's shapes, and any other value is
    // one of the chart's registered cursors, numbered 1..4.
    const TCursor cursor = parts().mouse.Cursor(inside, chart.mouseCursorFixed);
    if (cursor == TCursor::Arrow || cursor == TCursor::Cross) {
        SetApplicationCursor(QCursor(cursor == TCursor::Arrow ? Qt::ArrowCursor : Qt::CrossCursor));
    } else if (cursor != TCursor::Keep) {
        SetApplicationCursor(ApplicationCursor(static_cast<int>(cursor)));
    }
}

void TChartMouseActions::Move(int x, int y, bool leftHeld) {
    // An open band takes the move, and then no drag step is asked for.
    if (const auto move = parts().mouse.MoveBand(x, y, chart.isometric)) {
        if (move->Erase) {
            xorBand(*move->Erase); // the previous one goes
        }
        xorBand(move->Draw);
        return;
    }
    switch (parts().mouse.Drag(x, y, leftHeld)) {
    case TChartMouseTracker::TDragStep::Start:
        startDrag(x, y);
        break;
    case TChartMouseTracker::TDragStep::MoveObject:
        dragObject(x, y);
        break;
    case TChartMouseTracker::TDragStep::PanOrZoom:
        panOrZoom(x, y);
        break;
    case TChartMouseTracker::TDragStep::None:
        break;
    }
}

void TChartMouseActions::startDrag(int x, int y) {
    // Every layer's range is saved at the start, so later moves compute from where the drag began
    // rather than from ranges that earlier moves already changed.
    std::array<TChartMouseTracker::TRange, MaxLayers> ranges{};
    for (int n = 1; n <= MaxLayers; ++n) {
        const TAxisRange rx = parts().layerAxes->XRange(n), ry = parts().layerAxes->YRange(n);
        ranges[slot(n)] = {.XLo = rx.Low, .YLo = ry.Low, .XHi = rx.High, .YHi = ry.High};
    }
    parts().mouse.StartDrag(x, y, ranges);
    // Action is read after StartDrag, which starts the drag for the current mode.
    if (parts().mouse.Action() == maDragCrossH) {
        parts().mouse.PickCrossHair(x, y, parts().marks->CrossHairSpots(chart.transform));
    } else if (parts().mouse.Action() == maDragLabel) {
        parts().mouse.PickLabel(x, y, parts().marks->LabelSpots(chart.transform));
    }
}

void TChartMouseActions::panOrZoom(int x, int y) {
    // The old flag is restored rather than cleared, so a suspension set by a caller survives; all
    // layers change first, then one repaint shows them.
    const bool wasSuspended = chart.paintSuspended;
    chart.paintSuspended = true;
    for (int n = 1; n <= MaxLayers; ++n) {
        if (!parts().mouse.MouseLayer(n)) {
            continue;
        }
        const TChartMouseTracker::TRange r = parts().mouse.DraggedRange(
            n, x, y, chart.XAxis(n)->Logarithmic(), chart.YAxis(n)->Logarithmic(), chart.isometric);
        parts().ranges.ApplyWithJoins(n, r.XLo, r.YLo, r.XHi, r.YHi);
    }
    chart.paintSuspended = wasSuspended;
    chart.FullRepaint();
    Fire(chart.OnZoomPan, &chart);
}

void TChartMouseActions::dragObject(int x, int y) {
    if (parts().mouse.Action() == maDragCrossH) {
        TCrossHair* ch =
            parts().marks->MoveCrossHair(parts().mouse.DraggedCrossHair(), x, y, chart.transform);
        chart.FullRepaint();
        Fire(chart.OnCrossHairMove, &chart, ch);
        return;
    }
    // 0 means the drag took no label.
    if (parts().mouse.DraggedLabel() == 0) {
        return;
    }
    TTextLabel* l = parts().marks->MoveLabel(parts().mouse.DraggedLabel(), x, y, chart.transform);
    chart.FullRepaint();
    Fire(chart.OnTextLabelMove, &chart, l);
}

void TChartMouseActions::xorBand(const TChartMouseTracker::TBand& band) {
    if (parts().pictures.Window().isNull()) {
        return;
    }
    {
        Canvas c(parts().pictures.Window());
        // The band may reach beyond the data area: the next repaint copies everything.
        parts().pictures.WindowDrawnOn();
        // XOR with white makes a second drawing of the same rectangle restore the pixels, which is
        // how Erase removes the previous band.
        c.SetPenMode(pmXor);
        c.SetPenColor(clWhite);
        c.SetBrushStyle(bsClear);
        const TChartMouseTracker::TBandRect r = TChartMouseTracker::Normalized(band);
        // Both corners' pixels belong to the band, so the far edges are passed one past Right and
        // Bottom: a band normalized to Left 4, Right 10 is drawn over columns 4..10.
        c.Rectangle(r.Left, r.Top, r.Right + 1, r.Bottom + 1);
    }
    chart.update();
}

void TChartMouseActions::EndBand(Qt::MouseButton button) {
    const TChartMouseTracker::TBandEnd end = parts().mouse.EndBand(button == Qt::RightButton);
    // The band is erased before Use is checked, so a cancelled band also disappears.
    if (end.Erase) {
        xorBand(*end.Erase);
    }
    if (!end.Use) {
        return;
    }
    const bool wasSuspended = chart.paintSuspended;
    chart.paintSuspended = true;
    for (int n = 1; n <= MaxLayers; ++n) {
        if (!parts().mouse.MouseLayer(n)) {
            continue;
        }
        // Each axis's direction is passed on, so that BandRange keeps it where the mode requires.
        const bool xUp = chart.XAxis(n)->RangeHigh() >= chart.XAxis(n)->RangeLow();
        const bool yUp = chart.YAxis(n)->RangeHigh() >= chart.YAxis(n)->RangeLow();
        const TChartMouseTracker::TRange r =
            parts().mouse.BandRange(n, chart.transform, xUp, yUp, chart.isometric);
        if (parts().mouse.Action() == maRubberBand) {
            Fire(chart.OnRubberBand, &chart, n, r.XLo, r.YLo, r.XHi, r.YHi);
        } else {
            parts().ranges.ApplyWithJoins(n, r.XLo, r.YLo, r.XHi,
                                          r.YHi); // zoom windows ignore the limits
        }
    }
    Fire(chart.OnZoomPan, &chart);
    chart.paintSuspended = wasSuspended;
    chart.FullRepaint();
}
