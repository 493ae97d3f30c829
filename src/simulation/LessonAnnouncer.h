#pragma once
// A hidden notice a screen reader speaks without the focus moving: each announcement shows it
// again with the new text as its name, and a screen reader presents a notification as it
// appears. It takes no focus, no mouse and paints nothing.

#include <QString>
#include <QWidget>

class TLessonAnnouncer : public QWidget {
    Q_OBJECT
public:
    explicit TLessonAnnouncer(QWidget* owner);

    // Says the text: the notice takes it as its name and appears anew (also with the same
    // text as before). An empty text says nothing.
    void Announce(const QString& text);
    // What was announced last, and how many announcements were made.
    const QString& LastText() const { return last; }
    int Count() const { return count; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString last;
    int count = 0;
};
