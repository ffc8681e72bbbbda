#include "ui/Switch.h"

#include "ui/Colours.h"

#include <QPainter>

UiSwitch::UiSwitch(bool on, QWidget* parent) : UiControl(parent), _on(on) {
    setFixedSize(51, 31);
}

void UiSwitch::setOn(bool on) {
    _on = on;
    update();
}

void UiSwitch::touchUpInside(const QPoint& at) {
    setOn(!_on);
    // A copy runs: the action may rebuild the screen, which may replace it (takeOver).
    if (const auto changed = _changed) changed(_on);
    UiControl::touchUpInside(at);
}

void UiSwitch::takeOver(UiControl& fresh) {
    UiControl::takeOver(fresh);
    auto& other = dynamic_cast<UiSwitch&>(fresh);
    _changed = std::move(other._changed);
    if (_on != other._on) setOn(other._on);
}

void UiSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(0.5, 0.5, 50, 30);
    painter.setBrush(_on ? UiSystemGreen() : QColor(120, 120, 128, 41));
    painter.drawRoundedRect(track, 15, 15);
    const double x = _on ? 22 : 2;
    const QRectF knob(x, 2, 27, 27);
    // A soft shadow under the knob.
    painter.setBrush(QColor(0, 0, 0, 28));
    painter.drawEllipse(knob.translated(0, 1.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knob);
}
