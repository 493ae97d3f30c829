#pragma once
// What a screen reader learns of a URL label: a link named by its caption (without "&"),
// described by its address, with one action, "press", that works it as a click.

#include <QAccessibleWidget>

class TUrlLab;

class TUrlLabAccessible : public QAccessibleWidget {
public:
    explicit TUrlLabAccessible(TUrlLab* label);

    // Makes Qt's accessibility use this interface for every TUrlLab; safe to call often.
    static void Install();

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};
