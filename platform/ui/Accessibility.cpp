/*
 * Describes widgets to assistive technology through a factory that Qt calls to get an object's
 * interface. The factory picks one of three interfaces by object name or by type and leaves other
 * objects to Qt. Names, roles and switch states are read from the widget at each query, so nothing
 * has to be kept in step when it changes.
 */
#include "platform/ui/Accessibility.h"

#include "platform/ui/Control.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Table.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace {

constexpr const char* RoleKey = "uiAccessibleRole";

// The texts the widget shows, in order, for a control without a label of its own.
QString ShownTexts(const QWidget* widget) {
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>()) {
        // Visibility is asked relative to the widget, so the widget's own hidden state doesn't
        // silence its name, while a label hidden inside it is left out.
        if (label->isVisibleTo(widget) && !label->text().isEmpty()) texts << label->text();
    }
    return texts.join(QStringLiteral(", "));
}

// What the control is: the role it was given, else by its kind.
QAccessible::Role RoleOf(const QWidget* widget) {
    // Validity is tested rather than the number, so even a role whose value is 0 overrides the
    // kind.
    if (const QVariant asked = widget->property(RoleKey); asked.isValid())
        return static_cast<QAccessible::Role>(asked.toInt());
    if (dynamic_cast<const UiTableCell*>(widget)) return QAccessible::ListItem;
    if (dynamic_cast<const UiSwitch*>(widget)) return QAccessible::CheckBox;
    return QAccessible::Button;
}

class UiAccessibleControl final : public QAccessibleWidget {
public:
    explicit UiAccessibleControl(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Button) {}

    // Asked each time: a role given after the control was first described still counts.
    QAccessible::Role role() const override { return RoleOf(widget()); }

    QString text(QAccessible::Text kind) const override {
        // Descriptions, values and the other kinds stay with Qt; only the name falls back to the
        // labels inside.
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? ShownTexts(widget()) : name;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (const auto* toggle = dynamic_cast<const UiSwitch*>(widget())) {
            state.checkable = true;
            state.checked = toggle->isOn();
        }
        return state;
    }
};

// The logo says nothing: it only decorates the bar.
class UiHiddenView final : public QAccessibleWidget {
public:
    explicit UiHiddenView(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
    QString text(QAccessible::Text) const override { return {}; }
};

// A chip reads as its text.
class UiAccessibleChip final : public QAccessibleWidget {
public:
    explicit UiAccessibleChip(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? ShownTexts(widget()) : QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* Describe(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    // Object names are tested before the type, so a UiControl called "chip" reads as static text,
    // not as a button.
    if (widget->objectName() == QLatin1String("logo")) return new UiHiddenView(widget);
    if (widget->objectName() == QLatin1String("chip")) return new UiAccessibleChip(widget);
    // Null hands the object on to other factories and to Qt's own descriptions.
    if (!dynamic_cast<UiControl*>(widget)) return nullptr;
    return new UiAccessibleControl(widget);
}

} // namespace

void UiInstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(Describe);
        return true;
    }();
    (void)installed;
}

void UiSetAccessibleRole(QWidget* control, QAccessible::Role role) {
    control->setProperty(RoleKey, static_cast<int>(role));
}
