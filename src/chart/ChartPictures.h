#pragma once
// A chart's three pictures (the whole control, its data area, and the window's image) and
// what each of them shows, so that a repaint draws and copies only what changed: the outer
// area when something it shows changed, the data area where items changed. The data area is
// drawn in its own picture only, and copied into the control's. The chart says
// how each part is drawn; the pictures decide how much of it.

#include "chart/ChartDamage.h"
#include "chart/ChartRenderer.h"
#include "chart/ChartTransform.h"
#include "chart/ChartTypes.h"
#include "chart/DisplayList.h"
#include "platform/Colors.h"

#include <QImage>
#include <QRect>

#include <optional>

class Canvas;
class QPainter;

class TChartPictures {
public:
    // How the chart draws each part, and asks the screen to show a rectangle of the window.
    class IPainter {
    public:
        virtual void PaintOuterArea(Canvas& c) = 0;
        // The data area's background and items, its top left corner at (ox, oy).
        virtual void PaintDataArea(Canvas& c, int ox, int oy) = 0;
        virtual void PaintCrossHairs(QImage& picture, int ox, int oy) = 0;
        virtual void ShowPart(const QRect& r) = 0;

    protected:
        ~IPainter() = default;
    };

    // One repaint: the control's size and data area (frame included) in logical pixels, the
    // screen's resolution, and what may be kept. What the chart's state changed is said
    // beforehand through ForgetControl and ForgetArea.
    struct TRepaint {
        QSize Control;
        QRect Area;
        qreal Ratio = 1;
        TColor WindColor = clBtnFace;
        // A listener draws on the pictures it is handed: they are then made whole.
        bool ScalesListened = false;
        bool DataListened = false;
        // Painting only where items changed gives the whole picture's pixels.
        bool PartialSafe = false;
        const TDisplayList& Items;
        const TChartTransform& Transform;
    };

    explicit TChartPictures(IPainter& painter) : chart(painter) {}

    // The whole control into its picture, then to the window.
    void Full(const TRepaint& r);
    // The data area into its own picture, then to the window.
    void DataArea(const TRepaint& r);
    // Something the outer area (the whole control) or the data area shows has changed: the
    // next repaint draws that picture whole. A picture made anew (a new size or resolution)
    // is drawn whole without being told.
    void ForgetControl() { controlCurrent = false; }
    void ForgetArea() { areaCurrent = false; }

    // Copies `part` of `picture` (all of it by default) to the window's image with the
    // picture's top left corner at (x, y), and asks the screen to show that part.
    void ToWindow(const QImage& picture, int x, int y, const TRepaint& r,
                  std::optional<QRect> part = std::nullopt);
    // Something was drawn on the window's image itself: the next repaint copies everything.
    void WindowDrawnOn();
    // The window shows `picture` where it lies now.
    void Shown(const QImage& picture);
    // Whether the window's image is a picture of `control` logical pixels at `ratio`.
    bool WindowFits(QSize control, qreal ratio) const;
    // The window's image onto the screen, device pixel for device pixel; `r` in the widget's
    // pixels, the picture's logical pixels times `zoom`.
    void Blit(QPainter& p, const QRect& r, qreal zoom = 1.0) const;

    QImage& Control() { return controlBitmap; }
    QImage& Area() { return chartAreaBitmap; }
    QImage& Window() { return windowImage; }
    const QImage& Control() const { return controlBitmap; }
    const QImage& Window() const { return windowImage; }

private:
    // Brings the data area's own picture up to the state, painting where items changed (or
    // all of it); the part painted, in the data area's pixels.
    QRect paintArea(const TRepaint& r);

    IPainter& chart;
    QImage controlBitmap;
    QImage chartAreaBitmap;
    QImage windowImage;
    // Whether controlBitmap's outer area and chartAreaBitmap show the chart's state, nothing
    // having been forgotten since they were drawn.
    bool controlCurrent = false;
    bool areaCurrent = false;
    // A listener to the scales' painting drew on controlBitmap's outer area: once it is gone,
    // the outer area is drawn again without it.
    bool outerListened = false;
    TChartDamage areaDamage;
    // Whether controlBitmap's data area is the data area's own picture as it is now.
    bool controlHasArea = false;
    // What the window's image shows besides controlBitmap's outer area: nothing known (it is
    // new or was drawn on, so all of the control goes to it next), the data area as
    // controlBitmap holds it, or as chartAreaBitmap holds it. Only the pixels of that
    // picture that changed since are copied.
    enum class TWindowShows { Unknown, ControlPicture, AreaPicture };
    TWindowShows windowShows = TWindowShows::Unknown;
};
