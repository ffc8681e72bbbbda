#pragma once
// A control that makes any view tappable (KitOnTap): the whole area dims while a finger is on
// it; a touch that ends inside gives a tick and runs the action.

#include "ui/Control.h"
#include "ui/Reusable.h"

#include <functional>

class KitTapControl final : public UiControl, public UiReusableView<KitTapControl> {
    Q_OBJECT

public:
    explicit KitTapControl(QWidget* parent = nullptr);

    const std::function<void()>& action() const { return _action; }
    void setAction(std::function<void()> action) { _action = std::move(action); }

    // The tick, then the action when there is one.
    void tapped();
    // Reuse (ui/Reusable.h): takes the fresh control's action with its other actions.
    void takeOver(QWidget& fresh) override;

protected:
    // A click taps it, before any other action runs.
    void touchUpInside() override;
    // Dims the control to alpha 0.55 while highlighted.
    void highlightChanged(bool highlighted) override;

private:
    std::function<void()> _action;
};
