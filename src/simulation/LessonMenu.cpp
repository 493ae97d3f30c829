/*
 * Builds the histogram's context menu anew each time it opens, so its check marks and enabled
 * entries show the lesson as it stands then. A right click arrives through the
 * customContextMenuRequested signal, and the Menu key or Shift+F10 through the event filter; both
 * lead to Popup. Popup closes any open menu, builds a new one and keeps a QPointer to it. The menu
 * deletes itself on closing, which resets that pointer. Each entry calls back into the window.
 */
#include "simulation/LessonMenu.h"

#include "chart/RChart.h"
#include "simulation/LessonKeys.h"
#include "simulation/Measloc.h"
#include "simulation/PresentationView.h"
#include "simulation/MeasureViews.h"

#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

TLessonMenu::TLessonMenu(TFrmMeasLoc& window) : QObject(&window), w(window) {
    setObjectName(QStringLiteral("LessonMenu"));
    w.RChart1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w.RChart1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Popup(w.RChart1->mapToGlobal(at)); });
    w.RChart1->installEventFilter(this);
}

// An open menu is deleted here because its entries' slots capture this object; after the
// destructor they would refer to a deleted object.
TLessonMenu::~TLessonMenu() {
    w.RChart1->removeEventFilter(this);
    if (open)
        delete open.data();
}

bool TLessonMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == w.RChart1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift+F10 needs exactly Shift, so Ctrl+Shift+F10 passes through; the Menu key works with
        // any modifiers.
        const bool shiftF10 =
            key->key() == Qt::Key_F10 && key->modifiers() == Qt::KeyboardModifiers(Qt::ShiftModifier);
        if (key->key() == Qt::Key_Menu || shiftF10) {
            // From the keyboard the menu opens over the histogram's data area.
            const QRect area = w.RChart1->rect();
            // Example: a 400×300 histogram opens the menu at (100, 100) in its own coordinates.
            Popup(w.RChart1->mapToGlobal(QPoint(area.width() / 4, area.height() / 3)));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QMenu* TLessonMenu::build() {
    const TLesson& lesson = w.Lesson();
    // The menu is parented to the window and deleted on close, so each Popup leaves one live menu
    // at most.
    auto* menu = new QMenu(&w);
    menu->setObjectName(QStringLiteral("LessonContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto text = [this](const char* key, const QStringList& args = {}) {
        return w.Translate(QLatin1String(key), args);
    };

    QMenu* populations = menu->addMenu(text(PopulationMenu));
    populations->setObjectName(QStringLiteral("PopulationMenu"));
    auto* group = new QActionGroup(populations);
    // The group makes the population entries exclusive. For a loaded sample no entry is checked,
    // since it came from no population.
    for (const TPopulationKind kind : TPopulation::Kinds) {
        QAction* a = populations->addAction(
            w.Translate(QLatin1String(PopulationPrefix) + QLatin1String(TPopulation::Name(kind))));
        a->setObjectName(QStringLiteral("Population_") + QLatin1String(TPopulation::Name(kind)));
        a->setCheckable(true);
        a->setChecked(!lesson.Loaded() && lesson.Population() == kind);
        group->addAction(a);
        connect(a, &QAction::triggered, &w, [this, kind] { w.ChoosePopulation(kind); });
    }

    QAction* again = menu->addAction(text(AgainText));
    again->setObjectName(QStringLiteral("Again"));
    connect(again, &QAction::triggered, &w, [this] { w.Again(); });
    QAction* undo = menu->addAction(text(UndoText));
    undo->setObjectName(QStringLiteral("Undo"));
    // The shortcuts here only label the entry with the keys that the window's own shortcuts
    // handle.
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo->setEnabled(lesson.CanUndo());
    connect(undo, &QAction::triggered, &w, [this] { w.Undo(); });
    QAction* redo = menu->addAction(text(RedoText));
    redo->setObjectName(QStringLiteral("Redo"));
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    redo->setEnabled(lesson.CanRedo());
    connect(redo, &QAction::triggered, &w, [this] { w.Redo(); });
    QAction* ranges = menu->addAction(text(ResetRangesText));
    ranges->setObjectName(QStringLiteral("ResetRanges"));
    connect(ranges, &QAction::triggered, &w, [this] { w.ResetRanges(); });
    // The presentation and measure views are optional; their entries appear only when the window
    // has them.
    if (TPresentationView* view = w.Presentation()) {
        QAction* present = menu->addAction(text(TPresentationView::MenuText));
        present->setObjectName(QStringLiteral("PresentationView"));
        present->setCheckable(true);
        present->setChecked(view->On());
        present->setShortcut(QKeySequence(Qt::Key_F5));
        connect(present, &QAction::triggered, &w, [view] { view->Toggle(); });
    }

    // The views of why each measure sits where it does, checked while open.
    if (TMeasureViews* views = w.Views()) {
        QAction* influence = menu->addAction(text(TMeasureViews::InfluenceMenuText));
        influence->setObjectName(QStringLiteral("Influence"));
        influence->setCheckable(true);
        influence->setChecked(views->InfluenceShown());
        // The views object is the connection's context, so the connection drops if the views
        // object is deleted before the menu.
        connect(influence, &QAction::triggered, views, [views] { views->ToggleInfluence(); });
        QAction* breakdown = menu->addAction(text(TMeasureViews::BreakdownMenuText));
        breakdown->setObjectName(QStringLiteral("Breakdown"));
        breakdown->setCheckable(true);
        breakdown->setChecked(views->BreakdownShown());
        connect(breakdown, &QAction::triggered, views, [views] { views->ToggleBreakdown(); });
    }

    QMenu* shares = menu->addMenu(text(TrimMenu));
    shares->setObjectName(QStringLiteral("TrimMenu"));
    auto* shareGroup = new QActionGroup(shares);
    // One entry for each multiple of TrimPercentStep from 0 up to and including MaxTrimPercent.
    // Only an entry equal to the current percent is checked, so a percent off that grid checks
    // none.
    for (std::int32_t p = 0; p <= TSampleModel::MaxTrimPercent;
         p += TSampleModel::TrimPercentStep) {
        QAction* a = shares->addAction(text(TrimShareText, {QString::number(p)}));
        a->setObjectName(QStringLiteral("Trim_%1").arg(p));
        a->setCheckable(true);
        a->setChecked(lesson.TrimPercent() == p);
        shareGroup->addAction(a);
        connect(a, &QAction::triggered, &w, [this, p] { w.SetTrimPercent(p); });
    }
    QAction* explain = menu->addAction(text(ExplainText));
    explain->setObjectName(QStringLiteral("Explain"));
    explain->setCheckable(true);
    explain->setChecked(w.Explained());
    // triggered carries the entry's new checked state, which becomes the Explain setting directly.
    connect(explain, &QAction::triggered, &w, [this](bool on) { w.SetExplained(on); });

    menu->addSeparator();
    // A loaded sample has no seed, so a disabled entry says so instead.
    if (const auto seed = lesson.Seed()) {
        const QString digits = QString::number(*seed);
        QAction* a = menu->addAction(text(SeedText, {digits}));
        a->setObjectName(QStringLiteral("Seed"));
        // Choosing it puts the number on the clipboard, for --seed or a host's seed=.
        connect(a, &QAction::triggered, &w, [digits] {
            if (QClipboard* clipboard = QGuiApplication::clipboard())
                clipboard->setText(digits);
        });
    } else {
        QAction* a = menu->addAction(text(NoSeedText));
        a->setObjectName(QStringLiteral("Seed"));
        a->setEnabled(false);
    }
    return menu;
}

// The old menu is closed before the pointer is replaced, so a second request never leaves two
// menus open. popup returns at once, without waiting for a choice.
void TLessonMenu::Popup(const QPoint& globalPosition) {
    if (open)
        open->close();
    open = build();
    open->popup(globalPosition);
}
