// Renders the lesson's histogram set-up (x 0..25, y -3.5..20, a dotted silver grid, 26
// yellow 3-D bars and red marks under the zero line) into a PNG, to look at the chart.
// Usage: chart_gallery OUT.png

#include "chart/RChart.h"
#include "numerics/TabulatedDistribution.h"
#include "numerics/Uniform.h"
#include "simulation/Lesson.h"
#include "simulation/Population.h"
#include "simulation/SampleModel.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // A wrong argument count exits with 2, while a failed write exits with 1, so a caller can tell
    // the two failures apart.
    if (argc != 2) {
        std::fprintf(stderr, "usage: chart_gallery OUT.png\n");
        return 2;
    }
    // The offscreen platform lets the tool run without a display, but a platform the caller
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);

    TRChart chart;
    chart.setFont(font);
    chart.resize(478, 290);
    chart.SetMarginLeft(50);
    chart.SetMarginRight(8);
    chart.SetMarginTop(6);
    chart.SetMarginBottom(40);
    chart.SetGridStyle(gsDotLines);
    chart.SetGridColor(clSilver);
    chart.SetAutoRedraw(false);
    chart.XAxis(1)->SetFont(font);
    chart.YAxis(1)->SetFont(font);
    chart.Loaded();
    chart.show();

    // The fixed seed makes the generated sample, and so the picture, the same on every run.
    UniformSeed = 1234;
    TTabulatedDistribution generator;
    TPopulation::Configure(generator, pkNormal);
    TSampleModel model;
    model.NewRun([&] { return generator.RandomValue(); });

    chart.ClearDrawing();
    chart.SetDataColor(clBlack);
    // The y range reaches down to -3.5 so that the marks drawn from -1.0 to -2.5 below the zero
    // line stay inside the chart.
    chart.SetRange(1, TLesson::ValueRange.Low, -3.5, TLesson::ValueRange.High, 20.0);
    chart.SetGridDx(5.0);
    chart.SetGridDy(20.0);
    for (int p = 1; p <= model.SampleCount(); ++p) {
        // Sample 3 is marked in blue and every other sample in red.
        chart.SetDataColor(p == 3 ? clBlue : clRed);
        chart.AddLine(model.SampleData(p), -1.0, model.SampleData(p), -2.5);
    }
    chart.SetDataColor(clBlack);
    chart.SetFillColor(clYellow);
    for (int c = 0; c < 26; ++c) {
        // Bar c spans x from c to c+1, and its height is the count of class c, so bar 0 covers 0
        // to 1.
        chart.AddBar3D(c, 0, c + 1, model.ClassCounts(c), 10, 45);
    }
    chart.ShowDrawing();
    if (!chart.WindowImage().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "chart_gallery: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
