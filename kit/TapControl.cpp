#include "kit/TapControl.h"

#include "kit/Views.h"
#include "ui/View.h"

#include <QPointer>

KitTapControl::KitTapControl(QWidget* parent) : UiControl(parent) {}

void KitTapControl::setHighlighted(bool highlighted) {
    UiControl::setHighlighted(highlighted);
    UiSetAlpha(this, highlighted ? 0.55 : 1.0);
}

void KitTapControl::tapped() {
    KitTick();
    // A copy runs: the action may rebuild the screen, which may replace it (takeOver).
    if (const auto action = _action) action();
}

void KitTapControl::takeOver(UiControl& fresh) {
    UiControl::takeOver(fresh);
    _action = std::move(dynamic_cast<KitTapControl&>(fresh)._action);
}

void KitTapControl::touchUpInside(const QPoint& at) {
    const QPointer<KitTapControl> self(this);
    tapped();
    if (self) UiControl::touchUpInside(at);
}
