#include "ui/Accessibility.h"

#include "texts/Text.h"
#include "ui/Control.h"
#include "ui/Segmented.h"
#include "ui/Switch.h"
#include "ui/Table.h"
#include "ui/Window.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <vector>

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

// What the control is: the role it was given, else by its kind.
QAccessible::Role RoleOf(const QWidget* widget) {
    if (const QVariant asked = widget->property(RoleKey); asked.isValid())
        return static_cast<QAccessible::Role>(asked.toInt());
    if (qobject_cast<const UiTableCell*>(widget)) return QAccessible::ListItem;
    if (qobject_cast<const UiSwitch*>(widget)) return QAccessible::CheckBox;
    return QAccessible::Button;
}

class UiAccessibleControl final : public QAccessibleWidget {
public:
    explicit UiAccessibleControl(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Button) {}

    // Asked each time: a role given after the control was first described still counts.
    QAccessible::Role role() const override { return RoleOf(widget()); }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? ShownTexts(widget()) : name;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (const auto* toggle = qobject_cast<const UiSwitch*>(widget())) {
            state.checkable = true;
            state.checked = toggle->isOn();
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
        static_cast<UiControl*>(widget())->press();
    }
};

// One segment of a segmented control: a button of its own, checked when selected.
class UiAccessibleSegment final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    UiAccessibleSegment(UiSegmented* control, int index) : _control(control), _index(index) {}

    bool isValid() const override {
        return _control && _index < static_cast<int>(_control->titles().size());
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return _control ? _control->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(_control);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !isValid()) return {};
        return QString::fromStdString(_control->titles()[static_cast<std::size_t>(_index)]);
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) return {};
        const QRect local = _control->segmentRect(_index);
        return QRect(_control->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override { return QAccessible::Button; }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) return state;
        state.invisible = !_control->isVisible();
        state.disabled = !_control->isEnabled();
        state.focusable = true;
        state.focused = _control->hasFocus() && _control->selectedIndex() == _index;
        state.checkable = true;
        state.checked = _control->selectedIndex() == _index;
        state.selectable = true;
        state.selected = state.checked;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        return isValid() && _control->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid() && _control->isEnabled()) _control->choose(_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<UiSegmented> _control;
    int _index;
};

// A segmented control: a group of its segments.
class UiAccessibleSegmented final : public QAccessibleWidget {
public:
    explicit UiAccessibleSegmented(UiSegmented* control)
        : QAccessibleWidget(control, QAccessible::Grouping) {
        for (int i = 0; i < static_cast<int>(control->titles().size()); ++i)
            _segments.push_back(
                QAccessible::registerAccessibleInterface(new UiAccessibleSegment(control, i)));
    }
    ~UiAccessibleSegmented() override {
        for (const QAccessible::Id id : _segments)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(_segments.size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return QAccessible::accessibleInterface(_segments[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (this->child(i) == child) return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (child(i)->rect().contains(x, y)) return child(i);
        }
        return nullptr;
    }
    // The segments are pressed, not the group.
    QStringList actionNames() const override { return {}; }

private:
    std::vector<QAccessible::Id> _segments;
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
    if (auto* segmented = qobject_cast<UiSegmented*>(widget))
        return new UiAccessibleSegmented(segmented);
    if (auto* value = dynamic_cast<UiAccessibleValue*>(widget))
        return new UiAccessibleSpin(widget, value);
    if (qobject_cast<UiControl*>(widget)) return new UiAccessibleControl(widget);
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
