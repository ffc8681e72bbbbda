#pragma once
// The phone's on/off switch: a green capsule with a white knob when on, gray when off. A tap
// flips it and tells the value-changed action.

#include "ui/Control.h"

#include <functional>

class UiSwitch final : public UiControl {
    Q_OBJECT

public:
    explicit UiSwitch(bool on = false, QWidget* parent = nullptr);

    bool isOn() const { return _on; }
    // Sets the state without telling the action, as a program's change does.
    void setOn(bool on);
    // Told of every change the user makes, with the new state.
    void setValueChanged(std::function<void(bool on)> action) { _changed = std::move(action); }
    // Takes the fresh switch's state and actions.
    void takeOver(UiControl& fresh) override;

    QSize sizeHint() const override { return {51, 31}; }

protected:
    void touchUpInside(const QPoint& at) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool _on;
    std::function<void(bool)> _changed;
};
