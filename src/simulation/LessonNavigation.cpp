#include "simulation/LessonNavigation.h"

#include "chart/RChart.h"
#include "simulation/FocusFrame.h"
#include "simulation/LessonAnnouncer.h"
#include "simulation/LessonSpeech.h"
#include "simulation/Measloc.h"
#include "simulation/MeasureInfo.h"
#include "widgets/NumLab.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>

namespace {

// The main window is a window to a screen reader (a frame), not a filler.
QAccessibleInterface* windowFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TFrmMeasLoc") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

TLessonNavigation::TLessonNavigation(TFrmMeasLoc& window) : QObject(&window), w(window) {
    static const bool installed = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("LessonNavigation"));
    // Tab stops only: a click on a button or a box leaves the focus where it was, so the
    // mouse works the window as it always did.
    for (QToolButton* b : {w.SBExit, w.SBReset, w.SBAddData, w.SBNext, w.SBAbout})
        b->setFocusPolicy(Qt::TabFocus);
    w.MemoHelp->setFocusPolicy(Qt::TabFocus);
    // Read line by line with the arrows once it has the focus; the mouse still selects nothing.
    w.MemoHelp->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    w.MemoHelp->setAccessibleName(w.Translate(QLatin1String(HelpName)));
    for (const TMeasureInfo& info : MeasureTable) {
        TNumLab* label = w.MeasureLabel(info.Id);
        label->setFocusPolicy(Qt::TabFocus);
        auto* frame = new TFocusFrame(label);
        frame->hide();
        frames.emplace_back(label, frame);
        label->installEventFilter(this);
    }
    const std::vector<QWidget*> order = TabOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));

    auto* describe = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), &w);
    connect(describe, &QShortcut::activated, this, [this] { ShowFocusedDescription(); });
}

std::vector<QWidget*> TLessonNavigation::TabOrder() const {
    std::vector<QWidget*> order{w.SBExit,  w.SBReset,  w.SBAddData, w.SBNext,
                                w.SBAbout, w.MemoHelp, w.RChart1};
    // The boxes top down, as they stand.
    for (auto i = MeasureTable.rbegin(); i != MeasureTable.rend(); ++i)
        order.push_back(w.MeasureLabel(i->Id));
    return order;
}

QString TLessonNavigation::Description(QWidget* label) const {
    if (w.Speech() == nullptr)
        return {};
    for (const TMeasureInfo& info : MeasureTable) {
        if (w.MeasureLabel(info.Id) != label)
            continue;
        const int strip = static_cast<int>(MeasureTable.size()) - 1 - static_cast<int>(info.Id);
        QStringList parts{w.Speech()->Definition(info.Id)};
        if (QWidget* s = w.Speech()->Strip(strip); !s->accessibleDescription().isEmpty())
            parts << s->accessibleDescription();
        return parts.join(QStringLiteral("; "));
    }
    return {};
}

bool TLessonNavigation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return QObject::eventFilter(watched, event);
    for (const auto& [label, frame] : frames) {
        if (label.isNull() || label.data() != watched || frame.isNull())
            continue;
        const bool in = event->type() == QEvent::FocusIn;
        // Not while the window is being taken apart: then it is no lesson window any more.
        if (in && qobject_cast<TFrmMeasLoc*>(label->window()) != nullptr) {
            // Said as the box takes the focus: the range it has covered up to now.
            const QString text = Description(label);
            if (label->accessibleDescription() != text)
                label->setAccessibleDescription(text);
            frame->setGeometry(label->rect());
            frame->raise();
        }
        frame->setVisible(in);
    }
    return QObject::eventFilter(watched, event);
}

void TLessonNavigation::ShowFocusedDescription() {
    QWidget* focused = w.focusWidget();
    if (focused == nullptr || w.Speech() == nullptr)
        return;
    QString text = Description(focused);
    if (text.isEmpty())
        text = focused->accessibleDescription();
    if (text.isEmpty())
        text = focused->toolTip();
    if (text.isEmpty())
        return;
    QToolTip::showText(focused->mapToGlobal(QPoint(0, focused->height())), text, focused);
    // A screen reader is not told of a tooltip: it hears the description as a notice.
    w.Speech()->Announcer()->Announce(text);
}
