#include "ui/Switch.h"

#include "ui/Colours.h"

#include <QPainter>
#include <QPointer>

UiSwitch::UiSwitch(bool on, QWidget* parent) : UiControl(parent) {
    setCheckable(true);
    setChecked(on);
    setFixedSize(51, 31);
}

void UiSwitch::touchUpInside() {
    // A copy runs: the action may rebuild the screen, which may replace it (takeOver).
    const QPointer<UiSwitch> self(this);
    if (const auto changed = _changed) changed(isChecked());
    if (self) UiControl::touchUpInside();
}

void UiSwitch::takeOver(QWidget& fresh) {
    auto& other = static_cast<UiSwitch&>(fresh);
    takeActions(other);
    _changed = std::move(other._changed);
    setOn(other.isOn());
}

void UiSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const bool on = isChecked();
    const QRectF track(0.5, 0.5, 50, 30);
    painter.setBrush(on ? UiSystemGreen() : QColor(120, 120, 128, 41));
    painter.drawRoundedRect(track, 15, 15);
    const double x = on ? 22 : 2;
    const QRectF knob(x, 2, 27, 27);
    // A soft shadow under the knob.
    painter.setBrush(QColor(0, 0, 0, 28));
    painter.drawEllipse(knob.translated(0, 1.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knob);
}
