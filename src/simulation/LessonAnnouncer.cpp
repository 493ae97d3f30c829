#include "simulation/LessonAnnouncer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

constexpr const char* NoticeProperty = "centrovaNotice";

// A notice is a notification to the accessibility bus: a screen reader speaks one when it
// appears, wherever the focus is.
QAccessibleInterface* noticeFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QWidget") && object && object->isWidgetType() &&
        object->property(NoticeProperty).toBool())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

TLessonAnnouncer::TLessonAnnouncer(QWidget* owner) : QObject(owner), window(*owner) {
    static const bool installed = [] {
        QAccessible::installFactory(noticeFactory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("LessonAnnouncer"));
    for (std::size_t i = 0; i < notices.size(); ++i) {
        auto* notice = new QWidget(owner);
        notice->setObjectName(QStringLiteral("LessonNotice%1").arg(i + 1));
        notice->setProperty(NoticeProperty, true);
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice->setFocusPolicy(Qt::NoFocus);
        // Nothing to see: one transparent pixel in the corner.
        notice->setGeometry(0, 0, 1, 1);
        notice->hide();
        notices.at(i) = notice;
    }
}

QWidget* TLessonAnnouncer::Notice() const {
    return notices.at(count == 0 ? 0 : static_cast<std::size_t>(count - 1) % notices.size());
}

void TLessonAnnouncer::Announce(const QString& text) {
    if (text.isEmpty())
        return;
    last = text;
    ++count;
    QWidget* notice = Notice();
    notice->hide();
    notice->setAccessibleName(text);
    // Shown only while the window is: a notice in a hidden window says nothing.
    if (window.isVisible())
        notice->show();
}
