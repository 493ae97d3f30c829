#include "widgets/UrlLabAccessible.h"

#include "platform/MessageBox.h"
#include "widgets/EQRXURLLabError.h"
#include "widgets/UrlLab.h"

namespace {
QAccessibleInterface* urlLabFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TUrlLab") && object && object->isWidgetType())
        if (auto* label = qobject_cast<TUrlLab*>(object))
            return new TUrlLabAccessible(label);
    return nullptr;
}
} // namespace

TUrlLabAccessible::TUrlLabAccessible(TUrlLab* label)
    : QAccessibleWidget(label, QAccessible::Link) {}

void TUrlLabAccessible::Install() {
    static const bool installed = [] {
        QAccessible::installFactory(urlLabFactory);
        return true;
    }();
    (void)installed;
}

QString TUrlLabAccessible::text(QAccessible::Text t) const {
    const auto* label = static_cast<const TUrlLab*>(widget());
    switch (t) {
    case QAccessible::Name: {
        if (!label->accessibleName().isEmpty())
            return label->accessibleName();
        // The caption as it is shown (the label shows "&" as itself).
        return label->Caption();
    }
    case QAccessible::Description:
        return label->accessibleDescription().isEmpty() ? label->URL()
                                                        : label->accessibleDescription();
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList TUrlLabAccessible::actionNames() const {
    return {QAccessibleActionInterface::pressAction()};
}

void TUrlLabAccessible::doAction(const QString& actionName) {
    if (actionName != QAccessibleActionInterface::pressAction())
        return;
    auto* label = static_cast<TUrlLab*>(widget());
    // Called from the accessibility bus's handler: an unusable address is told to the user,
    // as after a click, and not thrown out of it.
    try {
        label->Click();
    } catch (const EQRXURLLabError& e) {
        ShowMessage(label, QString::fromStdString(e.what()));
    }
}
