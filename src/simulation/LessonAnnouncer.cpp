#include "simulation/LessonAnnouncer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// The notice is a notification to the accessibility bus: a screen reader speaks one when it
// appears, wherever the focus is.
QAccessibleInterface* announcerFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TLessonAnnouncer") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

TLessonAnnouncer::TLessonAnnouncer(QWidget* owner) : QWidget(owner) {
    static const bool installed = [] {
        QAccessible::installFactory(announcerFactory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("LessonAnnouncer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void TLessonAnnouncer::Announce(const QString& text) {
    if (text.isEmpty())
        return;
    last = text;
    ++count;
    hide();
    setAccessibleName(text);
    // Shown only while its window is: a notice in a hidden window says nothing.
    if (parentWidget() == nullptr || parentWidget()->isVisible())
        show();
}

void TLessonAnnouncer::paintEvent(QPaintEvent* event) {
    (void)event; // nothing to see: the window below shows through
}
