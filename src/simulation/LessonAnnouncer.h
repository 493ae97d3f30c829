#pragma once
// Hidden notices a screen reader speaks without the focus moving: each announcement shows a
// notice with the text as its name, and a screen reader presents a notification as it
// appears. The notices take turns, so that a screen reader that reads one a moment late
// still finds its own text. They take no focus, no mouse and paint nothing.

#include <QObject>
#include <QString>

#include <array>

class QWidget;

class TLessonAnnouncer : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t NoticeCount = 3;

    explicit TLessonAnnouncer(QWidget* owner);

    // Says the text (also the same text again). An empty text says nothing.
    void Announce(const QString& text);
    // What was announced last, and how many announcements were made.
    const QString& LastText() const { return last; }
    int Count() const { return count; }
    // The notice that showed the last announcement (the first before any).
    QWidget* Notice() const;

private:
    QWidget& window;
    std::array<QWidget*, NoticeCount> notices{};
    QString last;
    int count = 0;
};
