#include "ui/Accessibility.h"

#include "texts/Text.h"
#include "ui/Control.h"
#include "ui/Window.h"

#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

namespace {

constexpr const char* RoleKey = "uiAccessibleRole";
constexpr const char* SelectedKey = "uiAccessibleSelected";

// The texts the widget shows, in order, for a control without a label of its own.
QString ShownTexts(const QWidget* widget) {
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>()) {
        if (label->isVisibleTo(widget) && !label->text().isEmpty()) texts << label->text();
    }
    return texts.join(QStringLiteral(", "));
}

// What the widget is: the role it was given, else Qt's button's (a check box when checkable).
QAccessible::Role RoleOf(const QWidget* widget) {
    if (const QVariant asked = widget->property(RoleKey); asked.isValid())
        return static_cast<QAccessible::Role>(asked.toInt());
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && button->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
}

// A control: Qt's button as assistive technology knows it (its role, its checked and pressed
// states), with what Qt's own description lacks: the name a control without a label of its own
// takes from the texts it shows (a row), a role given by the app (a tab, a row, a menu entry,
// a segment), the selection of a tab or a segment, and a press that clicks at once. Qt's press
// takes the keyboard's focus and clicks a tenth of a second later by the wall clock, which the
// app's own clock knows nothing of.
class UiAccessibleControl final : public QAccessibleWidget {
public:
    explicit UiAccessibleControl(UiControl* control)
        : QAccessibleWidget(control, QAccessible::Button) {}

    // Asked each time: a role given after the control was first described still counts.
    QAccessible::Role role() const override { return RoleOf(widget()); }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? ShownTexts(widget()) : name;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const UiControl* control = this->control();
        state.pressed = control->isDown();
        if (control->isCheckable()) {
            state.checkable = true;
            state.checked = control->isChecked();
        }
        // One of exclusive buttons (a segment) is selected when checked.
        if (const QButtonGroup* group = control->group(); group && group->exclusive()) {
            state.selectable = true;
            state.selected = control->isChecked();
        }
        if (const QVariant selected = widget()->property(SelectedKey); selected.isValid()) {
            state.selectable = true;
            state.selected = selected.toBool();
        }
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled()) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        if (name != pressAction()) return QAccessibleWidget::doAction(name);
        control()->click();
    }

private:
    UiControl* control() const { return static_cast<UiControl*>(widget()); }
};

// A time wheel: a spin button with its value.
class UiAccessibleSpin final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    UiAccessibleSpin(QWidget* widget, UiAccessibleValue* value)
        : QAccessibleWidget(widget, QAccessible::SpinBox), _value(value) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return _value->accessibleValueText();
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return _value->accessibleValue(); }
    void setCurrentValue(const QVariant& value) override {
        _value->setAccessibleValue(value.toInt());
    }
    QVariant maximumValue() const override { return _value->accessibleMaximum(); }
    QVariant minimumValue() const override { return _value->accessibleMinimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    UiAccessibleValue* _value;
};

// A view given a role (a dialog, a tab bar): that role, named by its accessibility label.
class UiAccessibleView final : public QAccessibleWidget {
public:
    explicit UiAccessibleView(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override { return RoleOf(widget()); }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? widget()->accessibleName()
                                         : QAccessibleWidget::text(kind);
    }
};

// The app's window: while an alert, a sheet or a menu is shown, it is all there is to read.
class UiAccessibleWindow final : public QAccessibleWidget {
public:
    explicit UiAccessibleWindow(UiWindow* window)
        : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return layer() ? 1 : QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override {
        if (QWidget* top = layer()) {
            return index == 0 ? QAccessible::queryAccessibleInterface(top) : nullptr;
        }
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (QWidget* top = layer()) return child && child->object() == top ? 0 : -1;
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QWidget* layer() const { return static_cast<UiWindow*>(widget())->inputLayer(); }
};

// Says nothing: it only decorates (the logo) or marks (a focus ring).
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
    const QString name = widget->objectName();
    if (name == QLatin1String("logo") || name == QLatin1String("focusRing"))
        return new UiHiddenView(widget);
    if (name == QLatin1String("chip")) return new UiAccessibleChip(widget);
    if (auto* window = qobject_cast<UiWindow*>(widget)) return new UiAccessibleWindow(window);
    // Not a QObject's class: the interface of a view that holds a value.
    if (auto* value = dynamic_cast<UiAccessibleValue*>(widget))
        return new UiAccessibleSpin(widget, value);
    if (auto* control = qobject_cast<UiControl*>(widget)) return new UiAccessibleControl(control);
    if (widget->property(RoleKey).isValid()) return new UiAccessibleView(widget);
    return nullptr;
}

} // namespace

void UiInstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(Describe);
        return true;
    }();
    (void)installed;
}

void UiSetAccessibleRole(QWidget* widget, QAccessible::Role role) {
    widget->setProperty(RoleKey, static_cast<int>(role));
}

void UiSetAccessibleSelected(QWidget* control, bool selected) {
    control->setProperty(SelectedKey, selected);
}

void UiNameField(QLineEdit* field) {
    if (field->accessibleName().isEmpty()) field->setAccessibleName(field->placeholderText());
    for (QToolButton* clear : field->findChildren<QToolButton*>())
        clear->setAccessibleName(QString::fromStdString(KitText("Clear text")));
}
