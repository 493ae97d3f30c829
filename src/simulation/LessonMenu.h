#pragma once
// The histogram's context menu, the teacher's controls: the population (a new run from it),
// the same sample again, undo and redo of a move, the bands reset, the trimmed mean's share,
// the Explain view, and the current sample's seed. It opens on a right click, the Menu key or
// Shift+F10; every text is the dictionary's.

#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>



class TFrmMeasLoc;

class TLessonMenu : public QObject {
    Q_OBJECT
public:
    // The dictionary keys of the entries; a population's entry is PopulationPrefix + its name.
    static constexpr const char* PopulationMenu = "Population menu";
    static constexpr const char* PopulationPrefix = "Population ";
    static constexpr const char* AgainText = "Again";
    static constexpr const char* UndoText = "Undo";
    static constexpr const char* RedoText = "Redo";
    static constexpr const char* ResetRangesText = "Reset ranges";
    static constexpr const char* SeedText = "Seed <%1%>";
    static constexpr const char* NoSeedText = "No seed: a loaded sample";
    // The trimmed mean's shares (<%1%> the percent) and the Explain view.
    static constexpr const char* TrimMenu = "Trim menu";
    static constexpr const char* TrimShareText = "Trim <%1%> %";
    static constexpr const char* ExplainText = "Explain";

    explicit TLessonMenu(TFrmMeasLoc& window);
    // The window deletes this while its histogram still exists.
    ~TLessonMenu() override;

    // Opens the menu at a point of the screen; it closes itself.
    void Popup(const QPoint& globalPosition);
    // The menu open now, or none.
    QMenu* OpenMenu() const { return open; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* build();

    TFrmMeasLoc& w;
    QPointer<QMenu> open;
};
