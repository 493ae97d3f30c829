#pragma once
// The lesson in one place: its step, the sample and the selection, the population it is
// drawn from, the moves a student and a teacher make (new run, more data, pick, move, put
// down, again, undo, redo, reset ranges) and their history. Everything that shows the
// lesson acts through it and is told "changed" once per change.

#include "simulation/Population.h"
#include "simulation/SampleModel.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TTabulatedDistribution;

// The histogram's value range: where a value may be moved and what both charts show.
struct TValueRange {
    double Low;
    double High;
    double Clamp(double x) const { return x < Low ? Low : (x > High ? High : x); }
    bool Holds(double x) const { return x >= Low && x <= High; }
};

enum TLessonChangeKind {
    lcNewRun,
    lcMoreData,
    lcNext,
    lcPick,
    lcMove,
    lcPutDown,
    lcAgain,
    lcUndo,
    lcRedo,
    lcResetRanges,
    lcTrim,
    // A step of an experiment that sets the sample's values (the breakdown experiment).
    lcExperiment
};

struct TLessonChange {
    TLessonChangeKind Kind;
    // The position the change is about (picked, moved, put down, undone); 0 for none.
    std::int32_t Position = 0;
};

class TLesson {
public:
    static constexpr TValueRange ValueRange{0.0, 25.0};
    // A scripted drag moves its value in this many equal steps.
    static constexpr int DragSteps = 50;
    // The history keeps this many moves; the oldest go first.
    static constexpr std::size_t MaxHistory = 1000;

    // Draws from the generator, which must outlive the lesson; the lesson configures it
    // with its population (normal until SetPopulation).
    explicit TLesson(TTabulatedDistribution& generator);

    // Called once after every change, with what changed.
    std::function<void(const TLessonChange&)> OnChanged;

    // 0: reading the introduction; 1: choosing a value to pick; 2: a value is picked.
    std::uint8_t Step() const { return step; }
    const TSampleModel& Model() const { return model; }
    TPopulationKind Population() const { return population; }
    // The uniform source's state before the current sample was drawn: with it as the seed
    // the program draws this sample again. None for a loaded sample.
    std::optional<std::uint32_t> Seed() const { return seed; }
    bool Loaded() const { return !loaded.empty(); }
    // Whether "More Data" can add its 20 values: never for a loaded sample.
    bool CanMoreData() const;
    bool CanUndo() const { return !undoStack.empty() || movedSincePick(); }
    bool CanRedo() const { return !redoStack.empty(); }

    // Configures the generator with the population (no change is reported); a new run
    // then draws from it.
    void SetPopulation(TPopulationKind kind);
    // From now on every new run shows these values instead of drawing (MinSampleCount to
    // MaxSampleCount of them, each within ValueRange; the caller has checked); an empty
    // list goes back to drawing.
    void SetLoadedSample(std::vector<double> values);

    // A new sample (drawn, or the loaded one), step 0, ranges and history cleared.
    void NewRun();
    // 20 more values; the ranges start again, the step and the picked value are kept.
    void MoreData();
    // "More Data" until the sample holds at least `count` values, or can grow no more.
    void GrowTo(std::int32_t count);
    // From the introduction (step 0) to choosing (step 1).
    void Next();
    // In step 1: picks the last value that equals x exactly (or none) and goes to step 2.
    void PickValue(double x);
    // In step 1: picks the value at a position (1..SampleCount) and goes to step 2.
    void PickPosition(std::int32_t position);
    // In step 2: the picked value moves to x, kept within ValueRange.
    void MoveTo(double x);
    // In step 2: puts the picked value down (step 1); a move that changed it joins the
    // history.
    void PutDown();
    // The sample as it was drawn or loaded: every moved value back, ranges reset, a picked
    // value put down, the step kept (2 becomes 1); the history is cleared.
    void Again();
    // Takes back the last move (a picked value is put down first): the value goes back and
    // the ranges are as they were before the move.
    void Undo();
    // Makes the last undone move again, with the ranges it left.
    void Redo();
    // The ranges shrink to the current measures; the sample stays.
    void ResetRanges();
    // The trimmed mean's share (0..50 %, steps of 5; see TSampleModel::SetTrimPercent): the
    // trimmed mean is measured again and its band starts again. The share stays through new
    // runs, "More Data", Again, undo and redo; it is not itself a move of the history. Before
    // the first run the share is kept without a change being reported.
    std::int32_t TrimPercent() const { return model.TrimPercent(); }
    void SetTrimPercent(std::int32_t percent);
    // One step of 5 % up (+1) or down (-1), if the share can go that way.
    void StepTrimPercent(int direction);
    // An experiment's step: these values (store order, one per value of the sample; any other
    // count is refused) in place of the sample's; the ranges widen as in a move, a picked
    // value is put down and the history is cleared. Again still returns to the drawn sample.
    void SetValues(const std::vector<double>& values);
    // A whole move as a script makes it: from step 0 or 1 picks the value at `position`,
    // moves it to `target` in DragSteps equal steps and puts it down.
    void Drag(std::int32_t position, double target);

private:
    struct TMove {
        std::int32_t Position = 0;
        double Before = 0.0;
        double After = 0.0;
        TSampleModel::TRanges RangesBefore{};
        TSampleModel::TRanges RangesAfter{};
        // The trim share each of the ranges was made with: a trimmed-mean band of another
        // share is of another measure and is not put back.
        std::int32_t TrimBefore = TSampleModel::DefaultTrimPercent;
        std::int32_t TrimAfter = TSampleModel::DefaultTrimPercent;
    };

    bool movedSincePick() const;
    void pick();
    void changed(TLessonChangeKind kind, std::int32_t position = 0);
    void applyMove(const TMove& move, bool forward);
    // The picked value put down (step 2 becomes 1) and the history forgotten: the sample is
    // replaced as a whole, so no move can be taken back onto it.
    void forgetMoves();

    TTabulatedDistribution& generator;
    TSampleModel model;
    std::uint8_t step = 0;
    TPopulationKind population = pkNormal;
    std::optional<std::uint32_t> seed;
    std::vector<double> loaded;
    // The values as drawn or loaded, in store order: what Again returns to.
    std::vector<double> original;
    // The move under way since the pick: the picked value and the ranges before it.
    TMove pending;
    std::vector<TMove> undoStack;
    std::vector<TMove> redoStack;
};
