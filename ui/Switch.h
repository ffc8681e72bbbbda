#pragma once
// The phone's on/off switch, a checkable control: a green capsule with a white knob when on
// (checked), gray when off. A tap flips it (Qt's toggled) and tells the value-changed action.

#include "ui/Control.h"
#include "ui/Reusable.h"

#include <functional>

class UiSwitch final : public UiControl, public UiReusableView<UiSwitch> {
    Q_OBJECT

public:
    explicit UiSwitch(bool on = false, QWidget* parent = nullptr);

    bool isOn() const { return isChecked(); }
    // Sets the state without telling the action, as a program's change does.
    void setOn(bool on) { setChecked(on); }
    // Told of every change the user makes, with the new state.
    void setValueChanged(std::function<void(bool on)> action) { _changed = std::move(action); }
    // Reuse (ui/Reusable.h): takes the fresh switch's state and actions.
    void takeOver(QWidget& fresh) override;

    QSize sizeHint() const override { return {51, 31}; }

protected:
    void touchUpInside() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(bool)> _changed;
};
