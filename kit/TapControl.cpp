#include "kit/TapControl.h"

#include "kit/Views.h"
#include "platform/ui/View.h"

KitTapControl::KitTapControl(QWidget* parent) : UiControl(parent) {}

void KitTapControl::setHighlighted(bool highlighted) {
    UiControl::setHighlighted(highlighted);
    UiSetAlpha(this, highlighted ? 0.55 : 1.0);
}

void KitTapControl::tapped() {
    KitTick();
    if (_action) _action();
}
