// Every published property of the chart and of its axes, found through the meta-object so
// that a property added later is walked too, set to another valid value on a chart whose
// pictures are in use: the next drawing shows what a twin chart shows that was given the same
// state and drew everything from nothing.

#include "chart/RChart.h"
#include "HistogramChart.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

std::unique_ptr<TRChart> walkChart(bool autoRedraw) {
    auto c = HistogramGeometryChart(autoRedraw);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(c.get()));
    c->SetRange(1, 0, -3.5, 26, 20);
    c->SetGridStyle(gsDotLines);
    c->XAxis(1)->SetVisible(true);
    c->YAxis(1)->SetVisible(true);
    c->SetCaption(QStringLiteral("N"));
    return c;
}

void drawItems(TRChart& c, double picked) {
    c.ClearDrawing();
    c.SetDataColor(clRed);
    for (int i = 0; i < 30; ++i)
        c.AddLine(4 + i * 0.4, -1, 4 + i * 0.4, -2.5);
    c.SetDataColor(clBlue);
    c.AddLine(picked, -1, picked, -2.5);
    c.SetDataColor(clBlack);
    c.SetFillColor(clYellow);
    for (int k = 0; k < 26; ++k)
        c.AddBar3D(k, 0, k + 1, (k * 7) % 5 + (k == 8 ? 6 : 0), 10, 45);
    c.ShowDrawing();
}

// Another valid value of the property's type: enumerations (all counted from 0) step to a
// neighbour, numbers move, texts grow, colours change, fonts grow. Pointers to objects
// (settings copied from another object) are not walked here: their objects' own properties
// are.
bool otherValue(const QVariant& now, QVariant& next) {
    const QMetaType type = now.metaType();
    if (type.flags() & QMetaType::IsEnumeration) {
        int v = 0;
        std::memcpy(&v, now.constData(), std::min<qsizetype>(type.sizeOf(), sizeof v));
        const int other = v == 0 ? 1 : v - 1;
        next = QVariant(type, &other);
        return true;
    }
    switch (type.id()) {
    case QMetaType::Bool:
        next = !now.toBool();
        return true;
    case QMetaType::Int:
        next = now.toInt() + 3;
        return true;
    case QMetaType::UInt:
        next = now.toUInt() == clRed ? clBlue : clRed;
        return true;
    case QMetaType::Double:
        next = now.toDouble() + 1.5;
        return true;
    case QMetaType::QString:
        next = now.toString() + QStringLiteral("Xy");
        return true;
    case QMetaType::QFont: {
        QFont f = now.value<QFont>();
        f.setPixelSize(std::max(f.pixelSize(), 10) + 3);
        next = f;
        return true;
    }
    default:
        return false;
    }
}

// The object a property lives on: the chart itself, or one of its axes.
using TTarget = std::function<QObject*(TRChart&)>;

// Walks every writable property the class of `meta` publishes itself (not QWidget's or
// QObject's); `walked` counts them.
void walk(const QMetaObject& meta, const TTarget& target, const char* where, int& walked) {
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        if (!p.isWritable())
            continue;
        for (bool autoRedraw : {false, true}) {
            auto chart = walkChart(autoRedraw);
            drawItems(*chart, 8.0);
            drawItems(*chart, 8.1); // the kept pictures are in use
            QVariant next;
            if (!otherValue(p.read(target(*chart)), next))
                break;
            ASSERT_TRUE(p.write(target(*chart), next)) << where << p.name();
            drawItems(*chart, 8.2);

            auto twin = walkChart(autoRedraw);
            ASSERT_TRUE(p.write(target(*twin), next)) << where << p.name();
            drawItems(*twin, 8.2);
            twin->FullRepaint(); // everything from the state, nothing kept
            if (autoRedraw)
                twin->DataAreaRedraw();
            EXPECT_TRUE(chart->WindowImage() == twin->WindowImage())
                << where << p.name() << (autoRedraw ? " (AutoRedraw)" : "");
            walked += autoRedraw;
        }
    }
}

} // namespace

TEST(ChartPropertyWalk, EveryPublishedPropertyShowsAtTheNextDrawing) {
    int chart = 0, x = 0, y = 0;
    walk(
        TRChart::staticMetaObject, [](TRChart& c) -> QObject* { return &c; }, "TRChart::", chart);
    walk(
        TScaleProps::staticMetaObject, [](TRChart& c) -> QObject* { return c.XAxis(1); },
        "Scale1X::", x);
    walk(
        TScaleProps::staticMetaObject, [](TRChart& c) -> QObject* { return c.YAxis(1); },
        "Scale1Y::", y);
    // Every property but the pointers to objects whose settings are copied.
    EXPECT_GE(chart, 40);
    EXPECT_GE(x, 19);
    EXPECT_GE(y, 19);
}
