// The main window at other sizes and zooms: the content fills the window with its
// proportions kept and is drawn at the screen's resolution times the zoom; the zoom keys and
// the wheel; the pointer on a zoomed chart; a second start brings a minimised window back;
// and what the screen shows after resizes is what a fresh full repaint draws.

#include "LessonWindow.h"

#include "platform/Canvas.h"
#include "simulation/WindowZoom.h"

#include <QBackingStore>
#include <QFile>
#include <QScreen>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

int countColour(const QImage& image, QRgb colour) {
    int n = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            n += (rgb.pixel(x, y) & 0xffffffu) == (colour & 0xffffffu) ? 1 : 0;
    return n;
}

void settle() {
    QTest::qWait(30);
    QApplication::processEvents();
}

bool frameOnScreen(const QWidget& w) {
    return w.screen()->availableGeometry().contains(w.frameGeometry());
}

} // namespace

TEST(WindowZoom, TheContentFillsTheWindowAtTheZoomOfItsSmallerSide) {
    LessonWindow plain(1234);
    LessonWindow big(1234);
    ASSERT_TRUE(plain.ok && big.ok);
    TFrmMeasLoc& p = plain.w();
    TFrmMeasLoc& w = big.w();
    EXPECT_EQ(p.size(), QSize(666, 538));
    EXPECT_EQ(p.Zoom(), 1.0);

    w.resize(1332, 1076);
    settle();
    ASSERT_EQ(w.Zoom(), 2.0);
    // Every part twice as large, the charts with the same logical picture as at 100 %.
    for (auto part : {&TFrmMeasLoc::RChart1, &TFrmMeasLoc::RChart2}) {
        EXPECT_EQ((w.*part)->pos(), (p.*part)->pos() * 2);
        EXPECT_EQ((w.*part)->size(), (p.*part)->size() * 2);
        EXPECT_EQ((w.*part)->LogicalSize(), (p.*part)->size());
        EXPECT_EQ((w.*part)->WindowImage().size(), (p.*part)->size() * 2);
    }
    EXPECT_EQ(w.SBAbout->geometry(), QRect(p.SBAbout->pos() * 2, p.SBAbout->size() * 2));
    EXPECT_EQ(w.NLabMean->geometry(), QRect(p.NLabMean->pos() * 2, p.NLabMean->size() * 2));
    // The labels draw their 100 % picture at twice the resolution.
    EXPECT_EQ(w.NLabMean->Zoom(), 2.0);
    EXPECT_EQ(w.NLabMean->Font().pixelSize(), 13);
    EXPECT_EQ(w.NLabMean->WindowImage().size(), p.NLabMean->WindowImage().size() * 2);
    EXPECT_NEAR(QFontInfo(w.MemoHelp->font()).pixelSize(), 26, 1);
    EXPECT_EQ(w.SBNext->iconSize(), QSize(40, 40));
    int px = 0, py = 0, qx = 0, qy = 0;
    w.RChart1->WorldToPixel(1, 12.5, 0.0, px, py);
    p.RChart1->WorldToPixel(1, 12.5, 0.0, qx, qy);
    EXPECT_EQ(QPoint(px, py), QPoint(qx, qy));
    // The marks are vertical lines of whole logical pixels: each covers 2 x 2 device pixels,
    // no more and no less (no smoothing, no gaps).
    const int red = countColour(p.RChart1->WindowImage(), qRgb(255, 0, 0));
    ASSERT_GT(red, 0);
    EXPECT_EQ(countColour(w.RChart1->WindowImage(), qRgb(255, 0, 0)), 4 * red);

    // Wider than the layout's proportions: the same zoom (the height decides), and the
    // charts take the extra width while the labels keep their size.
    w.resize(1732, 1076);
    settle();
    EXPECT_EQ(w.Zoom(), 2.0);
    EXPECT_EQ(w.RChart1->LogicalSize(), p.RChart1->size() + QSize(200, 0));
    EXPECT_EQ(w.NLabMean->size(), p.NLabMean->size() * 2);
}

TEST(WindowZoom, KeysZoomANormalWindowWithinTheScreenAndCtrl0BringsBackTheDefault) {
    LessonWindow l(1234);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    // Ctrl+0 at 100 % changes nothing (but shows the keyboard's cues, as every key does).
    l.key(Qt::Key_0, Qt::ControlModifier);
    settle();
    EXPECT_EQ(w.size(), QSize(666, 538));
    const QImage start = w.grab().toImage();

    l.key(Qt::Key_Minus, Qt::ControlModifier);
    settle();
    EXPECT_DOUBLE_EQ(w.Zoom(), 0.9);
    EXPECT_EQ(w.size(), QSize(599, 484));
    l.key(Qt::Key_Minus, Qt::ControlModifier);
    l.key(Qt::Key_Minus, Qt::ControlModifier);
    l.key(Qt::Key_Minus, Qt::ControlModifier);
    l.key(Qt::Key_Minus, Qt::ControlModifier);
    l.key(Qt::Key_Minus, Qt::ControlModifier);
    settle();
    EXPECT_EQ(w.Zoom(), TWindowZoom::MinZoom); // and no further
    EXPECT_EQ(w.size(), QSize(333, 269));
    // At half size the histogram's y scale still stands in its left margin (50 logical, 25
    // device pixels), its numbers and ticks scaled down with the rest.
    const QImage half = w.RChart1->WindowImage();
    ASSERT_EQ(half.devicePixelRatio(), 0.5);
    int scaleInk = 0;
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < 24; ++x)
            scaleInk += qGray(half.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(scaleInk, 20);

    // Zooming in stops where the window and its frame would leave the screen.
    for (int i = 0; i < 12; ++i)
        l.key(Qt::Key_Plus, Qt::ControlModifier);
    settle();
    EXPECT_GT(w.Zoom(), 1.0);
    EXPECT_TRUE(frameOnScreen(w)) << w.frameGeometry().x() << "," << w.frameGeometry().y();

    l.key(Qt::Key_0, Qt::ControlModifier);
    settle();
    EXPECT_EQ(w.size(), QSize(666, 538));
    EXPECT_EQ(w.Zoom(), 1.0);
    // The default picture again, pixel for pixel.
    EXPECT_EQ(w.grab().toImage(), start);
}

TEST(WindowZoom, AMaximisedWindowZoomsItsContentAndTheWheelZoomsToo) {
    LessonWindow l(1234);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    w.showMaximized();
    ASSERT_TRUE(LessonWindow::waitFor([&] { return w.size() != QSize(666, 538); }));
    settle();
    const QSize maximised = w.size();
    const double fit = TWindowZoom::Fit(maximised.width(), maximised.height());
    EXPECT_DOUBLE_EQ(w.Zoom(), fit);
    l.key(Qt::Key_Minus, Qt::ControlModifier);
    settle();
    EXPECT_EQ(w.size(), maximised);
    EXPECT_DOUBLE_EQ(w.Zoom(), TWindowZoom::StepDown(fit));
    EXPECT_GT(w.RChart1->LogicalSize().width(), w.RChart1->width() / fit);

    // Ctrl with the wheel over the histogram or the help pane; the wheel alone does nothing.
    const double before = w.Zoom();
    const auto wheel = [](QWidget* target, int delta, Qt::KeyboardModifiers m) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, m,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    };
    wheel(w.RChart1, 120, Qt::NoModifier);
    EXPECT_EQ(w.Zoom(), before);
    wheel(w.RChart1, 60, Qt::ControlModifier); // half a notch: not yet
    EXPECT_EQ(w.Zoom(), before);
    wheel(w.RChart1, 60, Qt::ControlModifier);
    // No further than the layout can be squeezed in the maximised window.
    const double most = std::min(maximised.width() / 666.0, maximised.height() / 480.0);
    EXPECT_DOUBLE_EQ(w.Zoom(), std::min(TWindowZoom::StepUp(before), most));
    wheel(&w, -120, Qt::ControlModifier); // over a label, a button: the window's own
    EXPECT_DOUBLE_EQ(w.Zoom(), before);
    wheel(w.RChart1, 120, Qt::ControlModifier);
    wheel(w.MemoHelp->viewport(), -120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(w.Zoom(), before);
    EXPECT_NEAR(QFontInfo(w.MemoHelp->font()).pixelSize(), 13 * before, 1);

    l.key(Qt::Key_0, Qt::ControlModifier);
    ASSERT_TRUE(LessonWindow::waitFor([&] { return !w.isMaximized(); }));
    settle();
    EXPECT_EQ(w.size(), QSize(666, 538));
    EXPECT_EQ(w.Zoom(), 1.0);
}

TEST(WindowZoom, ThePointerPicksAndDragsOnAZoomedChart) {
    LessonWindow l(1234);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    w.resize(999, 807); // 150 %
    settle();
    ASSERT_DOUBLE_EQ(w.Zoom(), 1.5);
    w.SBNext->click();
    const int position = 7;
    const double value = w.Model().SampleData(position);
    int px = 0, py = 0;
    w.RChart1->WorldToPixel(1, value, -1.0, px, py);
    const QPoint at = w.RChart1->mapTo(&w, w.RChart1->ToWidget(QPoint(px, py)).toPoint());
    QTest::mouseMove(w.windowHandle(), at - QPoint(3, 3));
    QTest::mouseMove(w.windowHandle(), at);
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_EQ(w.LessonStep(), 2);
    EXPECT_EQ(w.Model().SampleData(w.Model().SelectedSample()), value);
    // Moving the pointer to the widget pixels of 20 on the axis moves the value there.
    w.RChart1->WorldToPixel(1, 20.0, -1.0, px, py);
    const QPoint to = w.RChart1->mapTo(&w, w.RChart1->ToWidget(QPoint(px, py)).toPoint());
    QTest::mouseMove(w.windowHandle(), to);
    QTest::mouseMove(w.windowHandle(), to + QPoint(1, 0));
    EXPECT_NEAR(w.Model().SampleData(w.Model().SelectedSample()), 20.0, 0.1);
    // The widget point of a logical pixel is in that pixel: the chart reads its world x.
    double wx = 0, wy = 0;
    w.RChart1->PixelToWorld(1, px, py, wx, wy);
    QTest::mouseMove(w.windowHandle(), to);
    EXPECT_EQ(w.RChart1->MouseWorldX(), wx);
}

TEST(WindowZoom, ASecondStartBringsAMinimisedWindowBack) {
    LessonWindow l(1234);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    w.showMinimized();
    ASSERT_TRUE(LessonWindow::waitFor([&] { return w.isMinimized(); }));
    w.clidemonParamsChange();
    EXPECT_TRUE(LessonWindow::waitFor([&] { return !w.isMinimized(); }));
    EXPECT_TRUE(w.isVisible());
}

// Run also at scale factor 1.5 (a test of its own in CMake): what the window's backing store
// holds after the lesson's drawing and resizes is what a fresh full repaint draws.
TEST(WindowPixels, TheScreenShowsWhatAFullRepaintDraws) {
    LessonWindow l(1234);
    ASSERT_TRUE(l.ok);
    TFrmMeasLoc& w = l.w();
    const auto shown = [&w] {
        settle();
        // The window's backing store: what the widgets painted for the screen, device pixels.
        QPaintDevice* device = w.backingStore()->paintDevice();
        if (device == nullptr || device->devType() != QInternal::Image)
            return QImage();
        return static_cast<QImage*>(device)->copy(
            QRect(QPoint(0, 0), w.size() * w.devicePixelRatioF()));
    };
    const auto fresh = [&w] {
        QImage image(w.size() * w.devicePixelRatioF(), QImage::Format_RGB32);
        image.setDevicePixelRatio(w.devicePixelRatioF());
        w.render(&image);
        return image;
    };
    for (const QSize size : {QSize(666, 538), QSize(700, 560), QSize(999, 807), QSize(1001, 811),
                             QSize(733, 539), QSize(666, 538)}) {
        w.resize(size);
        w.SBAddData->click();
        const QImage screen = shown();
        const QImage repaint = fresh();
        ASSERT_EQ(screen.size(), repaint.size());
        int differ = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                if ((screen.pixel(x, y) & 0xffffffu) != (repaint.pixel(x, y) & 0xffffffu)) {
                    if (differ++ == 0)
                        first = QPoint(x, y);
                }
        // Every device pixel of the labels painted: a last row or column outside their
        // logical pixels (at 1.5, or zoomed) shows the row or column beside it or the
        // background.
        for (const TMeasureInfo& m : MeasureTable) {
            const TNumLab* n = w.MeasureLabel(m.Id);
            const QImage& label = n->WindowImage();
            const qreal ratio = label.devicePixelRatio();
            const QRgb face = ToQColor(clBtnFace).rgb();
            int stray = 0;
            const double logicalHeight = std::ceil(n->height() / n->Zoom() - 1e-6);
            const double logicalWidth = std::ceil(n->width() / n->Zoom() - 1e-6);
            // No logical pixel reaches the last device row or column when the logical size
            // ends less than half into it.
            if (std::ceil(logicalHeight * ratio - 0.5) < label.height()) {
                const int bottom = label.height() - 1;
                for (int x = 0; x < label.width(); ++x)
                    stray += label.pixel(x, bottom) != label.pixel(x, bottom - 1) &&
                             label.pixel(x, bottom) != face;
            }
            if (std::ceil(logicalWidth * ratio - 0.5) < label.width()) {
                const int right = label.width() - 1;
                for (int y = 0; y < label.height(); ++y)
                    stray += label.pixel(right, y) != label.pixel(right - 1, y) &&
                             label.pixel(right, y) != face;
            }
            EXPECT_EQ(stray, 0) << m.ShortName << " at " << size.width() << "x" << size.height();
        }
        EXPECT_EQ(differ, 0) << size.width() << "x" << size.height() << " first at " << first.x()
                             << "," << first.y();
    }
}

TEST(WindowZoom, F1ListsTheZoomKeys) {
    QFile f(QStringLiteral(CENTROVA_DATA_DIR "/centrova_en.itl"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    LessonWindow l(1234, f.readAll().toStdString());
    ASSERT_TRUE(l.ok);
    l.key(Qt::Key_F1);
    const QString shown = l.w().MemoHelp->toPlainText();
    EXPECT_TRUE(shown.startsWith("Keys. Tab")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("\nCtrl++, Ctrl+- and Ctrl+0: zoom the whole window in, out, back to "
                               "100 %; Ctrl with the mouse wheel zooms too."))
        << shown.toStdString();
}
