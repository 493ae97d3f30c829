/*
 * Runs the lesson's steps: 0 reading, 1 choosing, 2 a value picked. A pick records the pending
 * move (value, ranges and trim share before); PutDown completes it onto the undo stack if the
 * value changed, and Undo and Redo pass moves between the two stacks, applying them through
 * applyMove. Changes that replace the sample as a whole clear the history, and original keeps the
 * drawn or loaded values for Again. The public changes end by calling changed, which forwards to
 * OnChanged when it is set.
 */
#include "simulation/Lesson.h"

#include "numerics/TabulatedDistribution.h"
#include "numerics/Uniform.h"

#include <cstddef>
#include <utility>

TLesson::TLesson(TTabulatedDistribution& source) : generator(source) {
    TPopulation::Configure(generator, population);
}

// Needs at least RunSize values already and room for MoreDataSize more within MaxSampleCount; a
// loaded sample never grows.
bool TLesson::CanMoreData() const {
    return !Loaded() && model.SampleCount() >= TSampleModel::RunSize &&
           model.SampleCount() + TSampleModel::MoreDataSize <= TSampleModel::MaxSampleCount;
}

// A value moved away and back to exactly its value before the pick counts as not moved.
bool TLesson::movedSincePick() const {
    return step == 2 && pending.Position >= 1 &&
           model.SampleData(pending.Position) != pending.Before;
}

void TLesson::changed(TLessonChangeKind kind, std::int32_t position) {
    if (OnChanged)
        OnChanged(TLessonChange{kind, position});
}

void TLesson::SetPopulation(TPopulationKind kind) {
    population = kind;
    TPopulation::Configure(generator, population);
}

void TLesson::SetLoadedSample(std::vector<double> values) {
    loaded = std::move(values);
}

void TLesson::NewRun() {
    step = 0;
    undoStack.clear();
    redoStack.clear();
    pending = {};
    if (Loaded()) {
        seed.reset();
        model.SetSample(loaded);
    } else {
        // The seed is taken before drawing, which is why drawing from it again gives this same
        // sample.
        seed = UniformSeed;
        model.NewRun([this] { return generator.RandomValue(); });
    }
    original.assign(static_cast<std::size_t>(model.SampleCount()), 0.0);
    // Store position p goes to index p - 1.
    for (std::int32_t p = 1; p <= model.SampleCount(); ++p)
        original[static_cast<std::size_t>(p - 1)] = model.SampleData(p);
    changed(lcNewRun);
}

void TLesson::MoreData() {
    if (!CanMoreData())
        return;
    const std::int32_t old = model.SampleCount();
    model.MoreData([this] { return generator.RandomValue(); });
    // Only the new values are appended, so Again still takes earlier values back to how they were
    // drawn.
    for (std::int32_t p = old + 1; p <= model.SampleCount(); ++p)
        original.push_back(model.SampleData(p));
    // The measures are of another sample now: earlier moves cannot be taken back onto it,
    // and a move under way starts again from here.
    undoStack.clear();
    redoStack.clear();
    // In step 2 the pending move is recorded afresh from the current value and ranges.
    if (step == 2)
        pick();
    changed(lcMoreData, model.SelectedSample());
}

void TLesson::GrowTo(std::int32_t count) {
    // Each round adds 20 values or is refused: no more rounds than the largest sample holds.
    constexpr int rounds = TSampleModel::MaxSampleCount / TSampleModel::MoreDataSize;
    // The round bound ends the loop even if a round adds nothing.
    for (int round = 0; round < rounds && model.SampleCount() < count && CanMoreData(); ++round)
        MoreData();
}

void TLesson::Next() {
    if (step != 0)
        return;
    step = 1;
    changed(lcNext);
}

void TLesson::pick() {
    pending = {};
    pending.Position = model.SelectedSample();
    pending.Before = model.SampleData(pending.Position);
    pending.RangesBefore = model.Ranges();
    pending.TrimBefore = model.TrimPercent();
}

void TLesson::PickValue(double x) {
    if (step != 1)
        return;
    model.PickSample(x);
    step = 2;
    pick();
    changed(lcPick, model.SelectedSample());
}

void TLesson::PickPosition(std::int32_t position) {
    if (step != 1)
        return;
    model.SelectSample(position);
    step = 2;
    pick();
    changed(lcPick, model.SelectedSample());
}

void TLesson::MoveTo(double x) {
    if (step != 2)
        return;
    // Example: MoveTo(30) puts the value at 25, MoveTo(-1) at 0.
    model.MoveSelected(ValueRange.Clamp(x));
    changed(lcMove, model.SelectedSample());
}

void TLesson::PutDown() {
    if (step != 2)
        return;
    const std::int32_t position = model.SelectedSample();
    if (movedSincePick()) {
        pending.After = model.SampleData(position);
        pending.RangesAfter = model.Ranges();
        pending.TrimAfter = model.TrimPercent();
        // A full history drops its oldest move before the new one goes on; any new move clears
        // redo.
        if (undoStack.size() >= MaxHistory)
            undoStack.erase(undoStack.begin());
        undoStack.push_back(pending);
        redoStack.clear();
    }
    pending = {};
    model.ReleaseSelected();
    step = 1;
    changed(lcPutDown, position);
}

void TLesson::forgetMoves() {
    if (step == 2) {
        model.ReleaseSelected();
        step = 1;
    }
    pending = {};
    undoStack.clear();
    redoStack.clear();
}

void TLesson::Again() {
    forgetMoves();
    model.SetSample(original);
    changed(lcAgain);
}

// The order matters: the value first, then the stored ranges, then the measures, and last the
// trimmed-mean band restarted when the trim share differs, since the share can change outside the
// history.
void TLesson::applyMove(const TMove& move, bool forward) {
    model.SetSampleData(move.Position, forward ? move.After : move.Before);
    model.RestoreRanges(forward ? move.RangesAfter : move.RangesBefore);
    // The measures are those the ranges were made with, so measuring widens nothing.
    model.CalcMeasures();
    if ((forward ? move.TrimAfter : move.TrimBefore) != model.TrimPercent())
        model.RestartRange(msTrimmedMean);
}

void TLesson::Undo() {
    const bool wasPicked = step == 2;
    bool movedBeforeUndo = false;
    if (wasPicked) {
        // A move under way is finished first, so that it is the one taken back.
        const std::int32_t position = model.SelectedSample();
        movedBeforeUndo = movedSincePick();
        if (movedBeforeUndo) {
            pending.After = model.SampleData(position);
            pending.RangesAfter = model.Ranges();
            pending.TrimAfter = model.TrimPercent();
            undoStack.push_back(pending);
        }
        pending = {};
        model.ReleaseSelected();
        step = 1;
    }
    // A pick that has not moved yet is the move under way: undoing it only puts it down.
    if (undoStack.empty() || (wasPicked && !movedBeforeUndo)) {
        // Putting down an unmoved pick is reported as lcPutDown with no position.
        if (wasPicked)
            changed(lcPutDown);
        return;
    }
    // Copied, since pop_back would leave a reference dangling.
    const TMove move = undoStack.back();
    undoStack.pop_back();
    applyMove(move, false);
    redoStack.push_back(move);
    changed(lcUndo, move.Position);
}

void TLesson::Redo() {
    if (redoStack.empty())
        return;
    // A picked value is put down first and its pending move is forgotten rather than recorded.
    if (step == 2) {
        pending = {};
        model.ReleaseSelected();
        step = 1;
    }
    const TMove move = redoStack.back();
    redoStack.pop_back();
    applyMove(move, true);
    undoStack.push_back(move);
    changed(lcRedo, move.Position);
}

void TLesson::ResetRanges() {
    model.ResetRanges();
    model.CalcMeasures();
    changed(lcResetRanges);
}

void TLesson::SetTrimPercent(std::int32_t percent) {
    const std::int32_t valid = TSampleModel::ValidTrimPercent(percent);
    // ValidTrimPercent fits the percent first; a share equal to the current one reports nothing.
    if (valid == model.TrimPercent())
        return;
    model.SetTrimPercent(valid);
    // Before the first sample there is nothing to show again: the share is only kept.
    if (model.SampleCount() > 0)
        changed(lcTrim, model.SelectedSample());
}

void TLesson::StepTrimPercent(int direction) {
    if (direction == 0)
        return;
    const std::int32_t step = TSampleModel::TrimPercentStep;
    const std::int32_t next = model.TrimPercent() + (direction > 0 ? step : -step);
    // Example: at 10 down gives 5; a step that leaves 0..MaxTrimPercent is ignored.
    if (next >= 0 && next <= TSampleModel::MaxTrimPercent)
        SetTrimPercent(next);
}

void TLesson::SetValues(const std::vector<double>& values) {
    // Any count other than the sample's is refused without a change being reported.
    if (values.size() != static_cast<std::size_t>(model.SampleCount()))
        return;
    forgetMoves();
    for (std::int32_t p = 1; p <= model.SampleCount(); ++p)
        model.SetSampleData(p, values[static_cast<std::size_t>(p - 1)]);
    model.CalcMeasures();
    changed(lcExperiment);
}

void TLesson::Drag(std::int32_t position, double target) {
    // Next leaves step 0 for 1, a picked value is put down, so that PickPosition, which acts only
    // in step 1, takes effect.
    Next();
    if (step == 2)
        PutDown();
    PickPosition(position);
    const double v0 = model.SampleData(position);
    for (int i = 1; i <= DragSteps; ++i)
        MoveTo(v0 + (target - v0) * i / DragSteps);
    PutDown();
}
