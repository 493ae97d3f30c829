// How long one pointer movement's recomputation and one sample value take: CalcMeasures at
// the smallest and largest sample, RandomValue on the lesson's normal curve, and the Influence
// view's curves and the breakdown series.

#include "numerics/TabulatedDistribution.h"
#include "numerics/Uniform.h"
#include "simulation/Breakdown.h"
#include "simulation/Influence.h"
#include "simulation/Lesson.h"
#include "simulation/LessonScript.h"
#include "simulation/Population.h"
#include "simulation/SampleModel.h"

#include <benchmark/benchmark.h>

namespace {

void CalcMeasures(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    UniformSeed = 1234;
    TTabulatedDistribution generator;
    TLesson lesson(generator);
    lesson.NewRun();
    TCommandLineOptions options;
    options.Count = count;
    TLessonScript::Run(options, lesson);
    TSampleModel model = lesson.Model();
    model.SelectSample(1);
    double x = 0.0;
    for (auto _ : state) {
        // Move one value, as a drag does, so every call sorts a changed sample.
        x = x >= 25.0 ? 0.0 : x + 0.37;
        model.MoveSelected(x);
        benchmark::DoNotOptimize(model.MeanValue());
    }
}
BENCHMARK(CalcMeasures)->Arg(30)->Arg(90);

TSampleModel drawnModel(std::int32_t count) {
    UniformSeed = 1234;
    TTabulatedDistribution generator;
    TLesson lesson(generator);
    lesson.NewRun();
    lesson.GrowTo(count);
    return lesson.Model();
}

// The Influence view's curves of one value: 501 places, the measures at each (aim: well
// under a frame of 16 ms at 90 values).
void InfluenceCurves(benchmark::State& state) {
    const TSampleModel model = drawnModel(static_cast<std::int32_t>(state.range(0)));
    std::int32_t p = 0;
    for (auto _ : state) {
        p = p % model.SampleCount() + 1;
        benchmark::DoNotOptimize(TInfluence::Compute(model, p).X.data());
    }
}
BENCHMARK(InfluenceCurves)->Arg(30)->Arg(90)->Unit(benchmark::kMillisecond);

// The breakdown experiment's whole series: count div 2 + 1 steps.
void BreakdownSeries(benchmark::State& state) {
    const TSampleModel model = drawnModel(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TBreakdown::Compute(model, 25.0).Order.data());
}
BENCHMARK(BreakdownSeries)->Arg(90)->Unit(benchmark::kMicrosecond);

void RandomValue(benchmark::State& state) {
    UniformSeed = 1234;
    TTabulatedDistribution generator;
    TPopulation::Configure(generator, pkNormal);
    for (auto _ : state) {
        benchmark::DoNotOptimize(generator.RandomValue());
    }
}
BENCHMARK(RandomValue);

} // namespace

BENCHMARK_MAIN();
