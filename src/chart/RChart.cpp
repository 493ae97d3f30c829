/*
 * Builds the chart widget and forwards its published interface to the parts in `parts`: the layer
 * axes, marks, data share, ranges, mouse state, actions and kept pictures. The constructor puts
 * the parts together with `autoRedraw` off. It then applies the default layout and turns
 * repainting on. Every change goes through `stale`, which forgets the outer picture, the data-area
 * picture or both. It may then go through `changed`, which also redraws through `showKept` when
 * `autoRedraw` is set. `showKept` and `showKeptArea` do nothing while the chart is hidden, loading
 * or has painting suspended. Mouse and touch positions are divided by `zoom` into logical pixels
 * and then go through one shared press, move and release path.
 */
#include "chart/RChart.h"

#include "chart/ChartRenderer.h"
#include "chart/RChartParts.h"

#include "chart/EQRXRChartError.h"
#include "numerics/Conversions.h"
#include "platform/Canvas.h"
#include "platform/Cursors.h"
#include "platform/MessageBox.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointingDevice>
#include <QResizeEvent>
#include <QTouchEvent>

#include <cmath>
#include <string>
#include <utility>

namespace {

// Layers are numbered from 1 and stored from index 0, so layer 1 is slot 0 and layer 16 is slot
// 15. Callers check the range before indexing.
std::size_t slot(int layer) {
    return static_cast<std::size_t>(layer - 1);
}

// The logical pixel under the pointer: a zoomed chart's logical pixel spans `zoom` widget
// pixels.
QPoint pixelOf(QPointF position, double zoom) {
    // Unzoomed, the widget position is taken as the pixel with no division.
    if (zoom == 1.0)
        return QPoint(CheckedInt32(position.x()), CheckedInt32(position.y()));
    // Example: at zoom 2, positions 4.0 to 5.99 divide to 2.0 to 2.99 and floor to logical pixel
    // 2.
    return QPoint(CheckedInt32(std::floor(position.x() / zoom)),
                  CheckedInt32(std::floor(position.y() / zoom)));
}

// The number of logical pixels that cover `widget` pixels at `zoom` (a hair of rounding
// error in the quotient is not a pixel more).
int logicalExtent(int widget, double zoom) {
    // Example: 301 widget pixels at zoom 1.5 give 200.67, which rounds up to 201. A quotient of
    // 200.0000001 loses 1e-6 and rounds up to 200, not 201.
    return zoom == 1.0 ? widget : CheckedInt32(std::ceil(widget / zoom - 1e-6));
}

} // namespace

// The chart's published constants must equal those of the parts that implement them, or the build
// stops here.
static_assert(TCustomRChart::MaxSharers == TChartDataShare::MaxSharers);
static_assert(TCustomRChart::TextLabelCount == TChartMarks::TextLabelCount);

TColor TCustomRChart::LayerColor(int layer) {
    return TLayerAxes::LayerColor(layer);
}

// The kept pictures cover the whole widget, so Qt need not erase it before each paint.
TCustomRChart::TCustomRChart(QWidget* owner)
    : QWidget(owner), parts(std::make_unique<TParts>(*this)) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // Starting margins in logical pixels. The standard layout applied at the end of the
    // constructor sets them again.
    geometry.MarginLeft = 50;
    geometry.MarginRight = 10;
    geometry.MarginTop = 16;
    geometry.MarginBottom = 32;
    layerVisible.fill(true);
    classVisible.fill(true);
    // The order matters: `applyDefaultLayout` uses the layer axes, so `createLayers` must run
    // before it. With `autoRedraw` off, each `changed` call meanwhile only forgets pictures.
    createCrossHairsAndLabels();
    createBackgroundAndJoints();
    autoRedraw = false; // the parts change while they are put together: no repaints
    setUpMouse();
    createLayers();
    applyDefaultLayout();
    autoRedraw = true;
}

void TCustomRChart::createCrossHairsAndLabels() {
    // A cross-hair or text label change touches only the data-area picture.
    parts->marks =
        std::make_unique<TChartMarks>(this, [this](QObject*) { changed(TChartPart::DataArea); });
}

void TCustomRChart::createBackgroundAndJoints() {
    backGroundImg = new TBakGndImg(this);
    backGroundImg->OnChange = [this](QObject*) { changed(TChartPart::DataArea); };
    jointLayers = new TJointLayers(this, this);
    // Joining or unjoining layers can change ranges and axes, so both pictures are forgotten.
    jointLayers->OnChange = [this](QObject*) { changed(TChartPart::Both); };
}

void TCustomRChart::setUpMouse() {
    RegisterCursor(1, QStringLiteral("CURHAND"));
    RegisterCursor(2, QStringLiteral("CURZOOMW"));
    RegisterCursor(3, QStringLiteral("CURZOOMD"));
    RegisterCursor(4, QStringLiteral("CURZOOMP"));
    // Moves without a button reach the chart too; arrow keys and Tab come with the focus.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void TCustomRChart::createLayers() {
    // Axis setting changes go to the ranges part. Each drawn tick is passed on as
    // `OnScaleTickDrawn`, with the chart as the sender.
    parts->layerAxes = std::make_unique<TLayerAxes>(
        this, geometry, [this](QObject*) { parts->ranges.AxisSettingsChanged(); },
        [this](QObject*, Canvas& c, TScaleType type, double v, int x, int y) {
            Fire(OnScaleTickDrawn, this, c, type, v, x, y);
        },
        // A scale drawn differently moves the data area's grid and items with its range.
        [this](QObject*) { stale(TChartPart::Both); });
}

void TCustomRChart::applyDefaultLayout() {
    // The geometry takes the size at once, so the layout and the scales below work with 280 x 200
    // without waiting for a resize event.
    resize(280, 200);
    geometry.Width = 280;
    geometry.Height = 200;
    SetStandardLayout(rcl_X1Bottom_Y1Left);
    // The scales are prepared after the layout has placed the axes. They are transparent on the
    // window colour and as large as the widget, and their margins then follow the layout's
    // margins.
    parts->layerAxes->PrepareScales(style.WindColor, size());
    parts->layerAxes->SetScaleMargins();
}

TCustomRChart::~TCustomRChart() {
    // The owned objects call back into the chart on change; nothing may run while they go.
    parts->layerAxes->Disconnect();
}

void TCustomRChart::Loaded() {
    // The transforms are recalculated from the axes' ranges once the scales have their axes. Both
    // pictures are then redrawn from scratch.
    layoutLoading = false;
    parts->layerAxes->EndLoading();
    RecalcTransforms();
    FullRepaint();
}

TScalePropsHoriz* TCustomRChart::XAxis(int layer) const {
    return parts->layerAxes->XAxis(layer);
}
TScalePropsVert* TCustomRChart::YAxis(int layer) const {
    return parts->layerAxes->YAxis(layer);
}
TScale* TCustomRChart::XScale(int layer) const {
    return parts->layerAxes->XScale(layer);
}
TScale* TCustomRChart::YScale(int layer) const {
    return parts->layerAxes->YScale(layer);
}
TCrossHair* TCustomRChart::CrossHair(int n) const {
    return parts->marks->CrossHair(n);
}
TTextLabel* TCustomRChart::TextLabel(int n) const {
    return parts->marks->TextLabel(n);
}

bool TCustomRChart::LayerVisible(int layer) const {
    // A layer outside 1..16 reads as hidden, for example 0 or 17 gives false, and the array is
    // never indexed.
    return layer >= 1 && layer <= MaxLayers && layerVisible[slot(layer)];
}
void TCustomRChart::SetLayerVisible(int layer, bool value) {
    // Out-of-range layers and unchanged values are ignored. Only `stale` runs, so the pictures are
    // forgotten but not redrawn until the next show or repaint.
    if (layer >= 1 && layer <= MaxLayers && layerVisible[slot(layer)] != value) {
        layerVisible[slot(layer)] = value;
        stale(TChartPart::Both);
    }
}
bool TCustomRChart::ClassVisible(int c) const {
    // Colour classes run from 0 to 255. Any other value reads as hidden.
    return c >= 0 && c <= 255 && classVisible[static_cast<std::size_t>(c)];
}
void TCustomRChart::SetClassVisible(int c, bool value) {
    if (c >= 0 && c <= 255 && classVisible[static_cast<std::size_t>(c)] != value) {
        classVisible[static_cast<std::size_t>(c)] = value;
        stale(TChartPart::Both);
    }
}

// The parts, as the published interface shows them ----------------------------------------

std::int32_t TCustomRChart::Count() const {
    return parts->share.List().Count();
}
std::int32_t TCustomRChart::ItemCapacity() const {
    return parts->share.List().ItemCapacity();
}
const QImage& TCustomRChart::WindowImage() const {
    return parts->pictures.Window();
}
const QImage& TCustomRChart::ControlBitmap() const {
    return parts->pictures.Control();
}
int TCustomRChart::AllocSize() const {
    return parts->share.List().AllocSize();
}
void TCustomRChart::SetAllocSize(int v) {
    parts->share.List().SetAllocSize(v);
}
TMouseActMode TCustomRChart::MouseAction() const {
    return parts->mouse.Action();
}
void TCustomRChart::SetMouseAction(TMouseActMode v) {
    parts->mouse.SetAction(v);
}
TCustomRChart* TCustomRChart::UseDataOf() const {
    return parts->share.Owner();
}
void TCustomRChart::SetZoomLimits(double xLo, double yLo, double xHi, double yHi) {
    parts->mouse.SetZoomLimits(xLo, yLo, xHi, yHi);
}
bool TCustomRChart::MouseLayer(int layer) const {
    return parts->mouse.MouseLayer(layer);
}
void TCustomRChart::SetMouseLayer(int layer, bool value) {
    parts->mouse.SetMouseLayer(layer, value);
}

// The display list ------------------------------------------------------------------------

void TCustomRChart::ClearDrawing() {
    parts->share.List().Clear();
}

TDrawItem TCustomRChart::newItem(std::uint8_t kind, double x1, double y1, double x2,
                                 double y2) const {
    // Each new item takes the chart's current drawing state: the active layer, default class, data
    // colour, pen style, fill colour and line width. Only kind and corners come from the caller.
    TDrawItem it;
    it.Kind = kind;
    it.X1 = x1;
    it.Y1 = y1;
    it.X2 = x2;
    it.Y2 = y2;
    it.Layer = activeLayer;
    it.ColorClass = static_cast<std::uint8_t>(classDefault);
    it.Color = dataColor;
    it.PenStyle = static_cast<std::uint8_t>(penStyle);
    it.FillColor = fillColor;
    it.LineWidth = style.LineWidth;
    return it;
}

void TCustomRChart::AddLine(double x1, double y1, double x2, double y2) {
    parts->share.List().Add(newItem(dkLine, x1, y1, x2, y2));
}

void TCustomRChart::AddRectangle(double x1, double y1, double x2, double y2) {
    parts->share.List().Add(newItem(dkRect, x1, y1, x2, y2));
}

void TCustomRChart::AddBar3D(double x1, double y1, double x2, double y2, int depth, int angle) {
    TDrawItem it = newItem(dkBar3D, x1, y1, x2, y2);
    it.Depth = depth;
    // The angle is kept in 0..180, so 200 becomes 180 and -10 becomes 0.
    it.Angle = std::clamp(angle, 0, 180);
    parts->share.List().Add(it);
}

void TCustomRChart::ShowDrawing() {
    // Visible with `autoRedraw` on, only the data area is redrawn from the kept outer picture.
    // Otherwise `showKept` redraws in full, which itself does nothing while painting is off.
    if (isVisible()) {
        if (autoRedraw) {
            showKeptArea();
        } else {
            showKept();
        }
    }
    // The whole sharing group shows the list it holds.
    for (TCustomRChart* c : parts->share.Group()) {
        c->changed(TChartPart::DataArea);
    }
}

void TCustomRChart::GetItem(int index, TDrawItem& item) const {
    // An index the list does not hold gives `dkNone` in `Kind`. The caller should check `Kind`
    // before using the other fields.
    if (!parts->share.List().Get(index, item)) {
        item.Kind = dkNone;
    }
}

int TCustomRChart::FindNearestItem(double x, double y, std::uint8_t kindFilter,
                                   std::uint8_t classFilter, double& distance) const {
    double px = 0, py = 0;
    // The query point is converted to pixels on the active layer. Items are converted the same way
    // below, so `distance` is measured in pixels.
    transform.WorldToPixelReal(activeLayer, x, y, px, py);
    // Distances are measured between rounded pixels, as the items are drawn.
    px = std::nearbyint(px);
    py = std::nearbyint(py);
    return parts->share.List().FindNearest(
        px, py, kindFilter, classFilter,
        [this](double wx, double wy, double& qx, double& qy) {
            transform.WorldToPixelReal(activeLayer, wx, wy, qx, qy);
            qx = std::nearbyint(qx);
            qy = std::nearbyint(qy);
        },
        distance);
}

// Ranges -----------------------------------------------------------------------------------

void TCustomRChart::RecalcTransforms() {
    // Nothing is recalculated while loading. `Loaded` recalculates once the axes are complete.
    if (loading()) {
        return;
    }
    for (int n = 1; n <= MaxLayers; ++n) {
        // Every layer's transform is rebuilt from the geometry and its axes' current ranges,
        // whether or not the layer is visible.
        transform.Recalc(geometry, n, parts->layerAxes->XRange(n), parts->layerAxes->YRange(n));
    }
}

void TCustomRChart::WorldToPixel(int layer, double x, double y, int& px, int& py) const {
    // The transform works in 32-bit integers, so they are copied out to the caller's ints.
    std::int32_t a = 0, b = 0;
    transform.WorldToPixel(layer, x, y, a, b);
    px = a;
    py = b;
}

void TCustomRChart::PixelToWorld(int layer, double px, double py, double& x, double& y) const {
    transform.PixelToWorld(layer, px, py, x, y);
}

void TCustomRChart::JointAxisRange(int layer, bool xAxis, double& low, double& high) const {
    // The range is read straight from the axis settings, not from the transform.
    const TScaleProps& a = xAxis ? static_cast<const TScaleProps&>(*XAxis(layer))
                                 : static_cast<const TScaleProps&>(*YAxis(layer));
    low = a.RangeLow();
    high = a.RangeHigh();
}

void TCustomRChart::SetRange(int layer, double xLo, double yLo, double xHi, double yHi) {
    parts->ranges.Set(layer, xLo, yLo, xHi, yHi);
}

void TCustomRChart::TakeJoinedRange(int layer, double xLo, double yLo, double xHi, double yHi) {
    parts->ranges.TakeJoined(layer, xLo, yLo, xHi, yHi);
}

// Properties -------------------------------------------------------------------------------

void TCustomRChart::stale(TChartPart part) {
    // The one place a change says which of the kept pictures no longer show the chart.
    if (part == TChartPart::Outer || part == TChartPart::Both)
        parts->pictures.ForgetControl();
    if (part == TChartPart::DataArea || part == TChartPart::Both)
        parts->pictures.ForgetArea();
}

void TCustomRChart::changed(TChartPart part) {
    // The pictures are always forgotten, but they are shown only with `autoRedraw` on. During
    // construction the parts therefore change without a paint.
    stale(part);
    if (autoRedraw) {
        showKept();
    }
}

// A published property's setter: the value, and which part of the picture shows it.
#define CENTROVA_REPAINTING_SETTER(Name, field, Type, part)                                        \
    void TCustomRChart::Set##Name(Type v) {                                                        \
        field = v;                                                                                 \
        changed(TChartPart::part);                                                                 \
    }

// Each expansion stores the value without a check and calls `changed`. Grid, data-area colours and
// text style redraw the data area; caption and shadow redraw the outer area.
CENTROVA_REPAINTING_SETTER(GridStyle, style.GridStyle, GridStyleType, DataArea)
CENTROVA_REPAINTING_SETTER(ChartFrameColor, style.ChartFrameColor, TColor, DataArea)
CENTROVA_REPAINTING_SETTER(ChartColor, style.ChartColor, TColor, DataArea)
CENTROVA_REPAINTING_SETTER(GridColor, style.GridColor, TColor, DataArea)
CENTROVA_REPAINTING_SETTER(Caption, style.Caption, const QString&, Outer)
CENTROVA_REPAINTING_SETTER(CaptionPosX, style.CaptionPosX, int, Outer)
CENTROVA_REPAINTING_SETTER(CaptionPosY, style.CaptionPosY, int, Outer)
CENTROVA_REPAINTING_SETTER(CaptionAlignment, style.CaptionAlignment, TAlignment, Outer)
CENTROVA_REPAINTING_SETTER(CaptionAnchorHoriz, style.CaptionAnchorHoriz, TCaptionAnchorHoriz, Outer)
CENTROVA_REPAINTING_SETTER(CaptionAnchorVert, style.CaptionAnchorVert, TCaptionAnchorVert, Outer)
CENTROVA_REPAINTING_SETTER(ShadowStyle, style.ShadowStyle, TShadowStyle, Outer)
CENTROVA_REPAINTING_SETTER(ShadowColor, style.ShadowColor, TColor, Outer)
CENTROVA_REPAINTING_SETTER(ShadowBakColor, style.ShadowBakColor, TColor, Outer)
CENTROVA_REPAINTING_SETTER(TextFontStyle, textFontStyle, int, DataArea)
CENTROVA_REPAINTING_SETTER(TextBkStyle, textBkStyle, TTextBkg, DataArea)
CENTROVA_REPAINTING_SETTER(TextBkColor, textBkColor, TColor, DataArea)
CENTROVA_REPAINTING_SETTER(TextAlignment, textAlignment, TAlignment, DataArea)

#undef CENTROVA_REPAINTING_SETTER

void TCustomRChart::SetWindColor(TColor v) {
    // The window colour is also the scales' background, so the scales take it before both pictures
    // are redrawn.
    style.WindColor = v;
    parts->layerAxes->SetScaleBackground(v);
    changed(TChartPart::Both);
}

void TCustomRChart::SetBackGroundImg(TBakGndImg* v) {
    // The chart keeps its own background object and copies the settings of the one given. A null
    // pointer, or the chart's own object, only repaints.
    if (v != nullptr && v != backGroundImg) {
        backGroundImg->Assign(*v);
    }
    changed(TChartPart::DataArea);
}

void TCustomRChart::SetJointLayers(TJointLayers* v) {
    if (v != nullptr && v != jointLayers) {
        jointLayers->Assign(*v);
    }
    changed(TChartPart::Both);
}

void TCustomRChart::SetClassDefault(int v) {
    // Values outside 0..254 are ignored without notice. A stored value therefore always fits the
    // `std::uint8_t` class that `newItem` writes.
    if (v >= 0 && v < 255) {
        classDefault = v;
    }
}

void TCustomRChart::SetGridDx(double v) {
    // A value below -3 is ignored and the old spacing kept, so -4 changes nothing and draws
    // nothing.
    if (v >= -3) {
        style.GridDx = v;
        changed(TChartPart::DataArea);
    }
}

void TCustomRChart::SetGridDy(double v) {
    if (v >= -3) {
        style.GridDy = v;
        changed(TChartPart::DataArea);
    }
}

void TCustomRChart::SetIsometric(bool v) {
    // Turning isometry off leaves the ranges as they are and repaints nothing.
    isometric = v;
    if (v) {
        parts->ranges.MakeAllIsometric();
        changed(TChartPart::Both);
    }
}

#define CENTROVA_MARGIN_SETTER(Name)                                                               \
    void TCustomRChart::Set##Name(int v) {                                                         \
        geometry.Name = v;                                                                         \
        marginChanged();                                                                           \
    }

// Each margin setter stores the value unchecked and goes through `marginChanged`, so isometry,
// scale margins and transforms follow.
CENTROVA_MARGIN_SETTER(MarginLeft)
CENTROVA_MARGIN_SETTER(MarginRight)
CENTROVA_MARGIN_SETTER(MarginTop)
CENTROVA_MARGIN_SETTER(MarginBottom)

#undef CENTROVA_MARGIN_SETTER

void TCustomRChart::marginChanged() {
    // The data area has a new shape: an isometric chart keeps its aspect on every layer.
    if (isometric) {
        parts->ranges.MakeAllIsometric();
    }
    geometryChanged();
}

void TCustomRChart::geometryChanged() {
    // The scale margins come first and the transforms next, since both are derived from the
    // geometry. `changed` then redraws with both in step.
    parts->layerAxes->SetScaleMargins();
    RecalcTransforms();
    changed(TChartPart::Both);
}

void TCustomRChart::SetShadowWidth(int v) {
    // The shadow width is kept in 0..32, so 40 becomes 32 and -1 becomes 0.
    geometry.ShadowWidth = std::clamp(v, 0, 32);
    geometryChanged();
}

void TCustomRChart::SetStandardLayout(TrcLayout v) {
    const std::optional<TLayerAxes::TLayoutFrame> frame = TLayerAxes::LayoutFrame(v);
    // A value outside the enumeration leaves the layout, margins and caption untouched.
    if (!frame) {
        return;
    }
    standardLayout = v;
    const bool wasSuspended = paintSuspended;
    // Painting is suspended so callbacks fired while the axes are laid out draw nothing. The
    // earlier state is restored rather than cleared, so a call nested in `sizeChanged` stays
    // suspended.
    paintSuspended = true;
    geometry.MarginBottom = frame->MarginBottom;
    geometry.MarginTop = frame->MarginTop;
    geometry.MarginLeft = frame->MarginLeft;
    geometry.MarginRight = frame->MarginRight;
    style.CaptionPosX = frame->CaptionPosX;
    style.CaptionPosY = frame->CaptionPosY;
    style.CaptionAlignment = frame->CaptionAlignment;
    style.CaptionAnchorHoriz = frame->CaptionAnchorHoriz;
    // Every standard layout anchors the caption to the chart's top.
    style.CaptionAnchorVert = cavChartTop;
    parts->layerAxes->ApplyLayout(v);
    parts->layerAxes->SetScaleMargins();
    paintSuspended = wasSuspended;
    // Margins, caption and axes all moved: the whole control shows the new layout.
    RecalcTransforms();
    changed(TChartPart::Both);
}

void TCustomRChart::SetUseDataOf(TCustomRChart* other) {
    // A null chart is passed on as a null share. Self, HasSharers and Full show a message and
    // change nothing; Unchanged returns silently.
    switch (parts->share.UseDataOf(other != nullptr ? &other->parts->share : nullptr)) {
    case TChartDataShare::TUseResult::Self:
        ShowMessage(this, QStringLiteral("RChart: Cannot share data with myself"));
        return;
    case TChartDataShare::TUseResult::HasSharers:
        ShowMessage(this,
                    QStringLiteral(
                        "RChart: Cannot use foreign data. Other RCharts are using my own data."));
        return;
    case TChartDataShare::TUseResult::Full:
        ShowMessage(this, QStringLiteral("RChart: Max. number of data shares exceeded"));
        return;
    case TChartDataShare::TUseResult::Unchanged:
        return;
    case TChartDataShare::TUseResult::Done:
        break;
    }
    // Only an actual change of data source redraws the data area.
    changed(TChartPart::DataArea);
}

// Events -------------------------------------------------------------------------------------

void TCustomRChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sizeChanged();
}

void TCustomRChart::SetZoom(double v) {
    // NaN or infinity resets the zoom to 1.0. Other values are clamped to the zoom limits, and an
    // unchanged zoom does no work.
    v = std::isfinite(v) ? std::clamp(v, MinZoom, MaxZoom) : 1.0;
    if (v == zoom)
        return;
    zoom = v;
    // The logical size changes with zoom, so the geometry, scales and transforms follow. `update`
    // then asks Qt for a paint of the widget.
    sizeChanged();
    update();
}

QSize TCustomRChart::LogicalSize() const {
    return QSize(logicalExtent(width(), zoom), logicalExtent(height(), zoom));
}

QRect TCustomRChart::ToWidget(const QRect& logical) const {
    if (zoom == 1.0)
        return logical;
    // Example: logical (10, 10, 5, 5) at zoom 1.5 gives (15, 15, 7.5, 7.5), which `toAlignedRect`
    // widens to (15, 15, 8, 8) so no edge pixel is lost.
    return QRectF(logical.x() * zoom, logical.y() * zoom, logical.width() * zoom,
                  logical.height() * zoom)
        .toAlignedRect();
}

QPointF TCustomRChart::ToWidget(QPoint logical) const {
    if (zoom == 1.0)
        return QPointF(logical);
    // A logical pixel maps to its centre. Example: (2, 3) at zoom 2 gives (5, 7).
    return QPointF((logical.x() + 0.5) * zoom, (logical.y() + 0.5) * zoom);
}

void TCustomRChart::sizeChanged() {
    const bool wasSuspended = paintSuspended;
    paintSuspended = true;
    // The data area keeps at least 80 x 20 logical pixels. With left and right margins of 50 and
    // 10 and no shadow, the chart must be at least 140 pixels wide.
    const int minW = geometry.MarginLeft + geometry.MarginRight + geometry.ShadowWidth + 80;
    const int minH = geometry.MarginTop + geometry.MarginBottom + geometry.ShadowWidth + 20;
    if (LogicalSize().width() < minW || LogicalSize().height() < minH) {
        // The minimum is scaled back to widget pixels and rounded up, and a dimension already
        // large enough is never shrunk. The resize may raise another resize event; the saved
        // suspension flag copes with that nesting.
        resize(std::max(width(), CheckedInt32(std::ceil(minW * zoom))),
               std::max(height(), CheckedInt32(std::ceil(minH * zoom))));
    }
    const QSize logical = LogicalSize();
    geometry.Width = logical.width();
    geometry.Height = logical.height();
    // The loop stops at once on a chart that is not isometric. Each layer's y range is refitted to
    // the new area width, which counts both edge pixels.
    for (int n = 1; n <= MaxLayers && isometric; ++n) {
        parts->layerAxes->MakeIsometric(n, geometry.Width - geometry.MarginLeft -
                                               geometry.MarginRight - 2 * geometry.ShadowWidth + 1);
    }
    // The scales take the logical size, not the widget size, since they draw into logical-pixel
    // pictures.
    parts->layerAxes->ResizeScales(logical);
    parts->layerAxes->SetScaleMargins();
    RecalcTransforms();
    paintSuspended = wasSuspended;
    // Both pictures are forgotten and then redrawn at the new size, if the chart is visible and
    // not loading.
    stale(TChartPart::Both);
    showKept();
}

void TCustomRChart::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    paintSuspended = false; // the window exists now
    // Nothing is drawn while the chart is hidden: what changed meanwhile shows now.
    FullRepaint();
}

void TCustomRChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    switch (event->type()) {
    // The caption and the labels use the chart's font and palette, so a change to either makes
    // both pictures stale without redrawing at once.
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        // The caption and the labels are written in the chart's font and palette.
        stale(TChartPart::Both);
        break;
    default:
        break;
    }
}

// Painting ------------------------------------------------------------------------------------

TChartScene TCustomRChart::scene() const {
    // The scene holds the chart's state for one renderer. It is built anew for each drawing call,
    // so it always reflects the present state.
    return {.Geometry = geometry,
            .Transform = transform,
            .Style = style,
            .Items = parts->share.List(),
            .Axes = *parts->layerAxes,
            .Background = *backGroundImg,
            .CrossHairs = parts->marks->CrossHairs(),
            .TextLabels = parts->marks->TextLabels(),
            .LayerVisible = layerVisible,
            .ClassVisible = classVisible,
            .ActiveLayer = activeLayer,
            // The caption is written in the chart's font, in its palette's text colour.
            .CaptionFont = font(),
            .CaptionTextColor = FromQRgb(palette().color(QPalette::WindowText).rgb())};
}

QRect TCustomRChart::areaRect() const {
    // The rectangle counts both edge pixels of the data area and is never smaller than 1 x 1, even
    // when the margins exceed the size.
    return QRect(geometry.MarginLeft, geometry.MarginTop, std::max(geometry.AreaWidth() + 1, 1),
                 std::max(geometry.AreaHeight() + 1, 1));
}

TChartPictures::TRepaint TCustomRChart::TParts::repaintOf() const {
    const TCustomRChart& c = chart;
    // The pictures are rendered at device resolution times zoom. A device ratio of 2 at zoom 1.5
    // draws 3 device pixels per logical pixel.
    return {.Control = c.LogicalSize(),
            .Area = c.areaRect(),
            .Ratio = c.devicePixelRatioF() * c.zoom,
            .WindColor = c.style.WindColor,
            .ScalesListened = c.scalesListened(),
            .DataListened = c.dataListened(),
            .PartialSafe = c.partialRedrawSafe(),
            .Items = share.List(),
            .Transform = c.transform};
}

bool TCustomRChart::partialRedrawSafe() const {
    // The data area may be redrawn alone only when nothing else draws into it. That means no data
    // or scale listeners, no named background picture, every cross-hair off, and no visible text
    // label with a mode other than `tlOff`.
    if (dataListened() || scalesListened() || !backGroundImg->Name().isEmpty()) {
        return false;
    }
    for (const TCrossHair* ch : parts->marks->CrossHairs()) {
        if (ch->Mode() != chOff) {
            return false;
        }
    }
    for (const TTextLabel* l : parts->marks->TextLabels()) {
        if (l->Mode() != tlOff && l->Visible()) {
            return false;
        }
    }
    return true;
}

void TCustomRChart::paintEvent(QPaintEvent* event) {
    // A kept window picture of the wrong logical size or ratio, for instance after a screen
    // change, is rebuilt before anything is copied out.
    if (!parts->pictures.WindowFits(LogicalSize(), devicePixelRatioF() * zoom)) {
        FullRepaint();
    }
    QPainter p(this);
    // Only the exposed rectangle is copied from the kept picture, scaled by the zoom.
    parts->pictures.Blit(p, event->rect(), zoom);
}

void TCustomRChart::FullRepaint() {
    parts->pictures.ForgetControl(); // the outer area from the chart's state
    showKept();
}

void TCustomRChart::showKept() {
    if (!isVisible() || loading() || paintSuspended) {
        return;
    }
    // The pictures draw through the transforms, so these are refreshed from the current ranges
    // first.
    RecalcTransforms();
    parts->pictures.Full(parts->repaintOf());
}

void TCustomRChart::DataAreaRedraw() {
    parts->pictures.ForgetArea(); // everything from the chart's state
    showKeptArea();
}

void TCustomRChart::showKeptArea() {
    if (!isVisible() || loading() || paintSuspended) {
        return;
    }
    parts->pictures.DataArea(parts->repaintOf());
}

void TCustomRChart::paintDataArea(Canvas& c, int ox, int oy) {
    DrawChartBackground(c, ox, oy);
    DrawItems(c, ox, oy, false, false);
}

void TCustomRChart::paintCrossHairs(QImage& picture, int ox, int oy) {
    TChartRenderer(scene()).DrawCrossHairs(picture, ox, oy);
}

void TCustomRChart::DrawOuterArea(Canvas& c) {
    TChartRenderer(scene()).DrawOuterArea(c);
    RecalcTransforms();
    parts->layerAxes->PaintScales(c);
    // The offsets are 0, 0 because the outer area is drawn at the canvas origin.
    Fire(OnScalesRendered, this, c, 0, 0);
}

void TCustomRChart::DrawChartBackground(Canvas& c, int ox, int oy) {
    if (!TChartRenderer(scene()).DrawChartBackground(c, ox, oy)) {
        // A picture that cannot be loaded is forgotten; that is no change to repaint for.
        backGroundImg->OnChange = nullptr;
        backGroundImg->SetName(QString());
        backGroundImg->OnChange = [this](QObject*) { changed(TChartPart::DataArea); };
    }
}

void TCustomRChart::DrawItems(Canvas& c, int ox, int oy, bool monochrome, bool noGrid) {
    // The brush and pen are saved and restored around `OnBeforeRenderData`, so a handler's colour
    // changes do not reach the data. Handlers get the top offset before the left one.
    const TColor brush = c.BrushColor();
    const TColor pen = c.PenColor();
    Fire(OnBeforeRenderData, this, c, geometry.MarginTop - oy, geometry.MarginLeft - ox);
    c.SetBrushColor(brush);
    c.SetPenColor(pen);
    TChartRenderer(scene()).DrawData(c, ox, oy, monochrome, noGrid);
    Fire(OnDataRendered, this, c, geometry.MarginTop - oy, geometry.MarginLeft - ox);
    // The frame is drawn after `OnDataRendered`, so it lies above whatever a handler drew.
    TChartRenderer(scene()).DrawDataFrame(c, ox, oy);
}

void TCustomRChart::DrawCrossHairs(int ox, int oy, QImage& bitmap) {
    paintCrossHairs(bitmap, ox, oy);
    // The cross-hairs are drawn into the picture, and the picture is copied into the window at the
    // offsets and then marked as shown.
    parts->pictures.ToWindow(bitmap, ox, oy, parts->repaintOf());
    parts->pictures.Shown(bitmap);
}

// The mouse -------------------------------------------------------------------------------------

void TCustomRChart::mouseMoveEvent(QMouseEvent* event) {
    if (fromTouch(event))
        return;
    pointerMove(pixelOf(event->position(), zoom), event->buttons(), event->modifiers());
}

void TCustomRChart::mousePressEvent(QMouseEvent* event) {
    if (fromTouch(event))
        return;
    pointerPress(pixelOf(event->position(), zoom), event->button(), event->modifiers());
}

void TCustomRChart::mouseReleaseEvent(QMouseEvent* event) {
    if (fromTouch(event))
        return;
    pointerRelease(pixelOf(event->position(), zoom), event->button(), event->modifiers());
}

bool TCustomRChart::fromTouch(QMouseEvent* event) const {
    // A chart that takes touches itself has acted on them already: a mouse event made from
    // one must not act a second time.
    // Qt gives such an event the touch screen as its device; a pen's or a mouse's goes on.
    const QPointingDevice* device = event->pointingDevice();
    // Pen and mouse events, and any event while touches are not taken, return false and are
    // handled as usual.
    if (!testAttribute(Qt::WA_AcceptTouchEvents) || !device ||
        device->type() != QInputDevice::DeviceType::TouchScreen)
        return false;
    event->ignore();
    return true;
}

void TCustomRChart::pointerMove(QPoint p, Qt::MouseButtons buttons,
                                Qt::KeyboardModifiers modifiers) {
    // The raw logical pixel is reported first; world coordinates are derived afterwards on the
    // active layer.
    Fire(OnMouseMove, this, modifiers, buttons, p.x(), p.y());
    parts->actions.Move(p.x(), p.y(), buttons.testFlag(Qt::LeftButton));
    double x = 0, y = 0;
    PixelToWorld(activeLayer, p.x(), p.y(), x, y);
    const bool inside = parts->mouse.InDataArea(p.x(), p.y());
    // The world position is kept only while the pointer is in the data area. Outside it, the last
    // inside position remains.
    if (inside) {
        mouseWorldX = x;
        mouseWorldY = y;
    }
    parts->actions.UpdateCursor(inside);
    Fire(OnMouseMoveInChart, this, inside, modifiers, x, y);
}

void TCustomRChart::pointerPress(QPoint p, Qt::MouseButton button,
                                 Qt::KeyboardModifiers modifiers) {
    const bool left = button == Qt::LeftButton;
    parts->mouse.Press(left);
    Fire(OnMouseDown, this, button, modifiers, p.x(), p.y());
    parts->mouse.StartBand(p.x(), p.y(), left);
}

void TCustomRChart::pointerRelease(QPoint p, Qt::MouseButton button,
                                   Qt::KeyboardModifiers modifiers) {
    Fire(OnMouseUp, this, button, modifiers, p.x(), p.y());
    // Whether a click counts depends on the mouse state and on the release lying within the
    // logical chart, e.g. a release at (-1, 5) is outside.
    if (parts->mouse.Release(button == Qt::LeftButton,
                             QRect(QPoint(0, 0), LogicalSize()).contains(p))) {
        Fire(OnClick, this);
    }
    if (parts->mouse.BandActive()) {
        parts->actions.EndBand(button);
    }
}

void TCustomRChart::SetTouchAsLeftButton(bool value) {
    // Whichever way the setting goes, any finger being tracked is dropped.
    setAttribute(Qt::WA_AcceptTouchEvents, value);
    touchPoint.reset();
}

bool TCustomRChart::touchEvent(QTouchEvent* event) {
    // The first finger works the chart as the left button; further fingers are ignored.
    const QList<QEventPoint>& points = event->points();
    const QEventPoint* finger = nullptr;
    for (const QEventPoint& point : points) {
        // A touch begins with the first pressed point. Later events are followed only through the
        // point with the tracked id.
        if (event->type() == QEvent::TouchBegin ? point.state() == QEventPoint::Pressed
                                                : touchPoint && point.id() == touchPoint->id) {
            finger = &point;
            break;
        }
    }
    if (event->type() == QEvent::TouchCancel) {
        // The window system took the touch back: the button is let go where the finger was.
        if (const std::optional<TTouchPoint> last = std::exchange(touchPoint, std::nullopt))
            pointerRelease(last->at, Qt::LeftButton, event->modifiers());
        return true;
    }
    // Events without the tracked finger are taken and ignored, so no other handler acts on them.
    if (!finger)
        return true;
    const QPoint p = pixelOf(finger->position(), zoom);
    switch (event->type()) {
    case QEvent::TouchBegin:
        touchPoint = TTouchPoint{finger->id(), p};
        pointerPress(p, Qt::LeftButton, event->modifiers());
        break;
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // A finger that stands still has nothing to report.
        if (finger->state() != QEventPoint::Stationary && p != touchPoint->at) {
            touchPoint->at = p;
            pointerMove(p, Qt::LeftButton, event->modifiers());
        }
        if (finger->state() == QEventPoint::Released) {
            // Tracking is cleared before the release is handled, so a touch that arrives meanwhile
            // starts fresh.
            touchPoint.reset();
            pointerRelease(p, Qt::LeftButton, event->modifiers());
        }
        break;
    default:
        break;
    }
    return true;
}

void TCustomRChart::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt reports the second press of a double click as this event instead of a press, so that
    // press is swallowed (no OnMouseDown) and the release that follows is handled as usual.
    (void)event;
    Fire(OnDblClick, this);
}

void TCustomRChart::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    Fire(OnMouseEnter, this);
}

void TCustomRChart::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    Fire(OnMouseLeave, this);
}

bool TCustomRChart::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // Touches are taken only when the chart accepts them. Otherwise they go on to
        // `QWidget::event`.
        if (testAttribute(Qt::WA_AcceptTouchEvents)) {
            e->accept();
            return touchEvent(static_cast<QTouchEvent*>(e));
        }
        break;
    default:
        break;
    }
    // Arrow keys and Tab go to the chart while it has the focus.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // `QWidget::event` would use Tab and Backtab to move the focus. Handling them here gives
        // them to the chart's own key handling instead.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            keyPressEvent(static_cast<QKeyEvent*>(e));
            return true;
        }
    }
    return QWidget::event(e);
}
