#include "kit/TapControl.h"

#include "kit/Views.h"
#include "ui/View.h"

#include <QPointer>

KitTapControl::KitTapControl(QWidget* parent) : UiControl(parent) {}

void KitTapControl::highlightChanged(bool highlighted) {
    UiSetAlpha(this, highlighted ? 0.55 : 1.0);
}

void KitTapControl::tapped() {
    KitTick();
    // A copy runs: the action may rebuild the screen, which may replace it (takeOver).
    if (const auto action = _action) action();
}

void KitTapControl::takeOver(QWidget& fresh) {
    auto& other = static_cast<KitTapControl&>(fresh);
    takeActions(other);
    _action = std::move(other._action);
}

void KitTapControl::touchUpInside() {
    const QPointer<KitTapControl> self(this);
    tapped();
    if (self) UiControl::touchUpInside();
}
