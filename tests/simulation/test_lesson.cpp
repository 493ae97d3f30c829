// The lesson object without a display: its steps, the moves and their history (undo and redo
// across "More Data" and a new run, Again after many moves, the bands put back exactly), one
// "changed" per change, the seed that draws a sample again, and a loaded sample.

#include "numerics/TabulatedDistribution.h"
#include "numerics/Uniform.h"
#include "simulation/Lesson.h"
#include "simulation/LessonScript.h"

#include "SampleValues.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool sameRanges(const TSampleModel::TRanges& a, const TSampleModel::TRanges& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Min != b[i].Min || a[i].Max != b[i].Max)
            return false;
    return true;
}

// A lesson on its own generator that counts the changes it reports.
struct CountedLesson {
    explicit CountedLesson(std::uint32_t seed) {
        UniformSeed = seed;
        lesson.OnChanged = [this](const TLessonChange& c) {
            ++changes;
            last = c.Kind;
        };
        lesson.NewRun();
    }
    // A whole move of the value at `position` through the given values.
    void move(std::int32_t position, std::initializer_list<double> path) {
        lesson.PickPosition(position);
        for (double x : path)
            lesson.MoveTo(x);
        lesson.PutDown();
    }
    TTabulatedDistribution generator;
    TLesson lesson{generator};
    int changes = 0;
    TLessonChangeKind last = lcNewRun;
};

} // namespace

TEST(LessonMoves, StepsFollowTheLessonAndEachChangeIsReportedOnce) {
    CountedLesson l(1234);
    EXPECT_EQ(l.changes, 1);
    EXPECT_EQ(l.lesson.Step(), 0);
    EXPECT_TRUE(l.lesson.CanMoreData());
    l.lesson.PickPosition(3); // step 0: nothing to pick
    l.lesson.MoveTo(3.0);
    l.lesson.PutDown();
    EXPECT_EQ(l.changes, 1);
    l.lesson.Next();
    l.lesson.Next(); // already on
    EXPECT_EQ(l.lesson.Step(), 1);
    EXPECT_EQ(l.changes, 2);
    l.lesson.PickValue(l.lesson.Model().SampleData(7));
    EXPECT_EQ(l.lesson.Step(), 2);
    EXPECT_EQ(l.lesson.Model().SelectedSample(), 7);
    l.lesson.MoveTo(-4.0);
    EXPECT_EQ(l.lesson.Model().SampleData(7), TLesson::ValueRange.Low);
    l.lesson.MoveTo(30.0);
    EXPECT_EQ(l.lesson.Model().SampleData(7), TLesson::ValueRange.High);
    EXPECT_EQ(l.changes, 5);
    // "More Data" keeps the step and the picked value.
    l.lesson.MoreData();
    EXPECT_EQ(l.changes, 6);
    EXPECT_EQ(l.lesson.Step(), 2);
    EXPECT_EQ(l.lesson.Model().SelectedSample(), 7);
    EXPECT_EQ(l.lesson.Model().SampleCount(), 50);
    l.lesson.PutDown();
    EXPECT_EQ(l.last, lcPutDown);
    EXPECT_EQ(l.lesson.Step(), 1);
    l.lesson.MoreData();
    l.lesson.MoreData();
    EXPECT_FALSE(l.lesson.CanMoreData());
    const int before = l.changes;
    l.lesson.MoreData(); // the store is full: no change, none reported
    EXPECT_EQ(l.changes, before);
    l.lesson.NewRun();
    EXPECT_EQ(l.lesson.Step(), 0);
    EXPECT_EQ(l.lesson.Model().SampleCount(), 30);
}

TEST(LessonMoves, UndoAndRedoPutValuesAndBandsBackExactly) {
    CountedLesson l(20261213);
    l.lesson.Next();
    const std::vector<double> start = SampleValues(l.lesson.Model());
    const TSampleModel::TRanges bandsAtStart = l.lesson.Model().Ranges();
    l.move(4, {12.0, 19.5, 17.25});
    const std::vector<double> afterFirst = SampleValues(l.lesson.Model());
    const TSampleModel::TRanges bandsAfterFirst = l.lesson.Model().Ranges();
    l.move(9, {0.5, 2.0});
    const TSampleModel::TRanges bandsAfterSecond = l.lesson.Model().Ranges();
    EXPECT_TRUE(l.lesson.CanUndo());
    EXPECT_FALSE(l.lesson.CanRedo());

    l.lesson.Undo();
    EXPECT_EQ(l.last, lcUndo);
    EXPECT_EQ(SampleValues(l.lesson.Model()), afterFirst);
    EXPECT_TRUE(sameRanges(l.lesson.Model().Ranges(), bandsAfterFirst));
    l.lesson.Undo();
    EXPECT_EQ(SampleValues(l.lesson.Model()), start);
    EXPECT_TRUE(sameRanges(l.lesson.Model().Ranges(), bandsAtStart));
    EXPECT_FALSE(l.lesson.CanUndo());
    const int before = l.changes;
    l.lesson.Undo(); // nothing left: no change
    EXPECT_EQ(l.changes, before);

    l.lesson.Redo();
    l.lesson.Redo();
    EXPECT_EQ(l.lesson.Model().SampleData(4), 17.25);
    EXPECT_EQ(l.lesson.Model().SampleData(9), 2.0);
    EXPECT_TRUE(sameRanges(l.lesson.Model().Ranges(), bandsAfterSecond));

    // A new move forgets what was undone.
    l.lesson.Undo();
    l.move(1, {5.0});
    EXPECT_FALSE(l.lesson.CanRedo());

    // Undo while a value is picked takes back the move under way, and puts it down.
    l.lesson.PickPosition(2);
    const double home = l.lesson.Model().SampleData(2);
    l.lesson.MoveTo(24.0);
    l.lesson.Undo();
    EXPECT_EQ(l.lesson.Step(), 1);
    EXPECT_EQ(l.lesson.Model().SampleData(2), home);

    // Undo right after a pick only puts the value down: the earlier move stays.
    l.lesson.PickPosition(4);
    ASSERT_TRUE(l.lesson.CanUndo());
    l.lesson.Undo();
    EXPECT_EQ(l.lesson.Step(), 1);
    EXPECT_EQ(l.last, lcPutDown);
    EXPECT_TRUE(l.lesson.CanUndo());

    // A pick put down where it was is no move.
    l.lesson.Undo();
    l.lesson.Undo();
    EXPECT_FALSE(l.lesson.CanUndo());
    l.move(3, {});
    EXPECT_FALSE(l.lesson.CanUndo());
}

TEST(LessonMoves, MoreDataAndANewRunStartTheHistoryAgain) {
    CountedLesson l(77);
    l.lesson.Next();
    l.move(5, {1.0, 2.0});
    l.lesson.MoreData();
    EXPECT_FALSE(l.lesson.CanUndo());
    // A move that spans "More Data" is taken back to where it stood then.
    l.lesson.PickPosition(6);
    l.lesson.MoveTo(3.0);
    l.lesson.MoreData();
    const std::vector<double> atMoreData = SampleValues(l.lesson.Model());
    const TSampleModel::TRanges bands = l.lesson.Model().Ranges();
    l.lesson.MoveTo(22.0);
    l.lesson.PutDown();
    l.lesson.Undo();
    EXPECT_EQ(SampleValues(l.lesson.Model()), atMoreData);
    EXPECT_TRUE(sameRanges(l.lesson.Model().Ranges(), bands));
    l.lesson.Redo();
    l.lesson.NewRun();
    EXPECT_FALSE(l.lesson.CanUndo());
    EXPECT_FALSE(l.lesson.CanRedo());
}

TEST(LessonMoves, AgainReturnsToTheSampleAsDrawnAfterManyMoves) {
    CountedLesson l(4242);
    l.lesson.Next();
    l.lesson.MoreData();
    const std::vector<double> drawn = SampleValues(l.lesson.Model());
    for (std::int32_t p = 1; p <= 50; p += 3)
        l.move(p, {static_cast<double>(p % 25), 0.5 * p});
    l.lesson.PickPosition(2);
    l.lesson.MoveTo(13.0);
    ASSERT_NE(SampleValues(l.lesson.Model()), drawn);
    l.lesson.Again();
    EXPECT_EQ(l.last, lcAgain);
    EXPECT_EQ(SampleValues(l.lesson.Model()), drawn);
    EXPECT_EQ(l.lesson.Step(), 1);
    EXPECT_EQ(l.lesson.Model().SelectedSample(), 0);
    EXPECT_FALSE(l.lesson.CanUndo());
    for (int m = 0; m < TSampleModel::MeasureCount; ++m) {
        const TMeasureRange r = l.lesson.Model().MeasureRange(static_cast<TMeasure>(m));
        EXPECT_EQ(r.Min, r.Max);
    }
    // Step 0 stays step 0.
    l.lesson.NewRun();
    l.lesson.Again();
    EXPECT_EQ(l.lesson.Step(), 0);
}

TEST(LessonMoves, ResetRangesKeepsTheSample) {
    CountedLesson l(99);
    l.lesson.Next();
    l.move(10, {1.0, 24.0, 6.0});
    const std::vector<double> now = SampleValues(l.lesson.Model());
    l.lesson.ResetRanges();
    EXPECT_EQ(l.last, lcResetRanges);
    EXPECT_EQ(SampleValues(l.lesson.Model()), now);
    for (int m = 0; m < TSampleModel::MeasureCount; ++m) {
        const auto measure = static_cast<TMeasure>(m);
        EXPECT_EQ(l.lesson.Model().MeasureRange(measure).Min, l.lesson.Model().Value(measure));
        EXPECT_EQ(l.lesson.Model().MeasureRange(measure).Max, l.lesson.Model().Value(measure));
    }
}

TEST(LessonMoves, TheSeedDrawsTheSameSampleAgain) {
    CountedLesson l(5);
    l.lesson.NewRun(); // a second run, from where the first left the uniform source
    const std::vector<double> second = SampleValues(l.lesson.Model());
    ASSERT_TRUE(l.lesson.Seed().has_value());
    CountedLesson again(*l.lesson.Seed());
    EXPECT_EQ(SampleValues(again.lesson.Model()), second);
}

TEST(LessonMoves, TheScriptedDragMovesInFiftyEqualSteps) {
    CountedLesson l(1234);
    TCommandLineOptions options;
    options.Count = 50;
    options.Drag = TDragRequest{2, 25.0};
    const double v0 = [] {
        CountedLesson probe(1234);
        return probe.lesson.Model().SampleData(2);
    }();
    const int before = l.changes;
    TLessonScript::Run(options, l.lesson);
    // One "More Data" (30 to 50), "Next", the pick, 50 moves and the put-down.
    EXPECT_EQ(l.changes - before, 1 + 1 + 1 + TLesson::DragSteps + 1);
    EXPECT_EQ(l.lesson.Model().SampleData(2), 25.0);
    const TMeasureRange mean = l.lesson.Model().MeasureRange(msMean);
    EXPECT_NEAR(mean.Max - mean.Min, (25.0 - v0) / 50.0, 1e-12);
    EXPECT_EQ(l.lesson.Step(), 1);
    EXPECT_TRUE(l.lesson.CanUndo());
}

TEST(LessonMoves, ALoadedSampleIsEveryNewRunsAndCannotGrow) {
    CountedLesson l(1);
    std::vector<double> mine;
    for (int i = 0; i < 13; ++i)
        mine.push_back(0.5 * i + 1.0);
    l.lesson.SetLoadedSample(mine);
    l.lesson.NewRun();
    EXPECT_EQ(SampleValues(l.lesson.Model()), mine);
    EXPECT_FALSE(l.lesson.Seed().has_value());
    EXPECT_FALSE(l.lesson.CanMoreData());
    // 13 values: the median is the 7th, the trimmed mean keeps ranks 1 to 12.
    EXPECT_EQ(TSampleModel::MedianRank(13), 7);
    EXPECT_EQ(l.lesson.Model().MedianValue(), 4.0);
    l.lesson.Next();
    l.move(13, {20.0});
    l.lesson.NewRun();
    EXPECT_EQ(SampleValues(l.lesson.Model()), mine);
}

TEST(LessonMoves, GrowingToACountStopsAtTheLargestSampleAndNeverGrowsALoadedOne) {
    CountedLesson l(9);
    l.lesson.GrowTo(70);
    EXPECT_EQ(l.lesson.Model().SampleCount(), 70);
    l.lesson.GrowTo(1000); // more than a sample may hold: as far as "More Data" goes
    EXPECT_EQ(l.lesson.Model().SampleCount(), TSampleModel::MaxSampleCount);
    l.lesson.SetLoadedSample(std::vector<double>(11, 4.5));
    l.lesson.NewRun();
    l.lesson.GrowTo(90);
    EXPECT_EQ(l.lesson.Model().SampleCount(), 11);
}

TEST(LessonTrim, TheShareStaysThroughTheLessonAndItsBandStartsAgain) {
    TTabulatedDistribution generator;
    TLesson quiet(generator);
    int early = 0;
    quiet.OnChanged = [&early](const TLessonChange&) { ++early; };
    quiet.SetTrimPercent(25); // before the first sample: kept, nothing to report
    EXPECT_EQ(early, 0);
    quiet.NewRun();
    EXPECT_EQ(quiet.TrimPercent(), 25);
    EXPECT_EQ(quiet.Model().TrimmedSpan().First, 8);

    CountedLesson l(99);
    l.lesson.Next();
    l.move(4, {3.0, 22.0});
    l.lesson.StepTrimPercent(+1);
    EXPECT_EQ(l.last, lcTrim);
    EXPECT_EQ(l.lesson.TrimPercent(), 15);
    const int changes = l.changes;
    l.lesson.SetTrimPercent(15); // no change, nothing reported
    EXPECT_EQ(l.changes, changes);
    const TMeasureRange band = l.lesson.Model().MeasureRange(msTrimmedMean);
    EXPECT_EQ(band.Min, band.Max);

    // Undo and redo of a move made at another share put the other bands back as they were
    // and start the trimmed mean's band at its value now.
    l.lesson.Undo();
    EXPECT_EQ(l.lesson.TrimPercent(), 15);
    TMeasureRange r = l.lesson.Model().MeasureRange(msTrimmedMean);
    EXPECT_EQ(r.Min, l.lesson.Model().TrimmedMeanValue());
    EXPECT_EQ(r.Max, l.lesson.Model().TrimmedMeanValue());
    l.lesson.Redo();
    r = l.lesson.Model().MeasureRange(msTrimmedMean);
    EXPECT_EQ(r.Min, r.Max);
    // A move made at this share is undone with its band.
    l.move(5, {1.0, 20.0});
    const TSampleModel::TRanges after = l.lesson.Model().Ranges();
    l.lesson.Undo();
    l.lesson.Redo();
    EXPECT_TRUE(sameRanges(l.lesson.Model().Ranges(), after));

    // A share changed while a value is picked: the move's band before it is of another
    // measure.
    l.lesson.PickPosition(6);
    l.lesson.MoveTo(24.0);
    l.lesson.SetTrimPercent(50);
    l.lesson.MoveTo(0.5);
    l.lesson.PutDown();
    l.lesson.Undo();
    r = l.lesson.Model().MeasureRange(msTrimmedMean);
    EXPECT_EQ(r.Min, r.Max);
    EXPECT_EQ(l.lesson.Model().TrimmedMeanValue(), l.lesson.Model().MedianValue());

    for (const auto step : {0, 1, 2}) {
        if (step == 1)
            l.lesson.MoreData();
        if (step == 2)
            l.lesson.Again();
        EXPECT_EQ(l.lesson.TrimPercent(), 50) << step;
    }
    l.lesson.NewRun();
    EXPECT_EQ(l.lesson.TrimPercent(), 50);
    l.lesson.StepTrimPercent(+1); // at the top already
    EXPECT_EQ(l.lesson.TrimPercent(), 50);
    for (int i = 0; i < 20; ++i)
        l.lesson.StepTrimPercent(-1);
    EXPECT_EQ(l.lesson.TrimPercent(), 0);
    EXPECT_EQ(l.lesson.Model().TrimmedMeanValue(), l.lesson.Model().MeanValue());
}
