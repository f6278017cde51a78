/*
 * Gives StatusPane labels an accessible interface of their own, through a factory installed by the
 * first pane built, and announces each real change of text to assistive tools as a name change and
 * a value change.
 */
#include "ui/StatusPane.h"

#include <QAccessibleWidget>

namespace zarvo::ui {

namespace {
class StatusPaneAccessible : public QAccessibleWidget {
public:
    explicit StatusPaneAccessible(QLabel* pane)
        : QAccessibleWidget(pane, QAccessible::StaticText) {}

    // An empty pane still has a name, because the name falls back to the description.
    QString text(QAccessible::Text t) const override {
        const auto* pane = static_cast<const QLabel*>(widget());
        switch (t) {
        case QAccessible::Name:
            return pane->text().isEmpty() ? pane->accessibleDescription() : pane->text();
        case QAccessible::Value:
            return pane->text();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* StatusPaneFactory(const QString& className, QObject* object) {
    // Matched by meta-object class name, so only StatusPane widgets get this interface; for any
    // other object it returns null.
    if (className == QLatin1String("zarvo::ui::StatusPane") && object->isWidgetType()) {
        return new StatusPaneAccessible(static_cast<QLabel*>(object));
    }
    return nullptr;
}
} // namespace

StatusPane::StatusPane(const QString& objectName, const QString& purpose, QWidget* parent)
    : QLabel(parent) {
    // The function-local static runs its lambda on the first construction only, so the factory is
    // installed once however many panes are built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(StatusPaneFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(objectName);
    setAccessibleDescription(purpose);
}

void StatusPane::setText(const QString& text) {
    // An unchanged text sends no events, so repeated updates stay silent.
    if (text == QLabel::text()) {
        return;
    }
    QLabel::setText(text);
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleValueChangeEvent value(this, text);
    QAccessible::updateAccessibility(&value);
}

} // namespace zarvo::ui
