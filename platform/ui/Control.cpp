/*
 * Turns mouse and key input into taps. A left press starts tracking, moves keep the highlight in
 * step with the pointer, and a release inside the control runs the stored actions through
 * touchUpInside(), which the keys call directly.
 */
#include "platform/ui/Control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

UiControl::UiControl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::TabFocus);
}

void UiControl::setHighlighted(bool highlighted) {
    if (_highlighted == highlighted) return;
    _highlighted = highlighted;
    update();
}

void UiControl::addTouchUpInside(std::function<void()> action) {
    _touchUpInside.push_back(std::move(action));
}

void UiControl::touchUpInside(const QPoint&) {
    // An action may rebuild the screen and discard this control: run copies, stop when it goes.
    const QPointer<UiControl> self(this);
    const auto actions = _touchUpInside;
    for (const auto& action : actions) {
        if (!self) return;
        if (action) action();
    }
}

void UiControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        // An ignored press goes on to the parent widget.
        event->ignore();
        return;
    }
    _tracking = true;
    setHighlighted(true);
}

void UiControl::mouseMoveEvent(QMouseEvent* event) {
    // Qt keeps sending moves to the pressed widget, so dragging out drops the highlight and
    // dragging back in restores it.
    if (_tracking) setHighlighted(rect().contains(event->position().toPoint()));
}

void UiControl::mouseReleaseEvent(QMouseEvent* event) {
    if (!_tracking || event->button() != Qt::LeftButton) return;
    // Tracking and highlight are cleared before the actions run, because an action may delete this
    // control.
    _tracking = false;
    setHighlighted(false);
    const QPoint at = event->position().toPoint();
    if (rect().contains(at)) touchUpInside(at);
}

void UiControl::keyPressEvent(QKeyEvent* event) {
    // The keyboard's way to tap a focused control.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        touchUpInside(rect().center());
        return;
    }
    QWidget::keyPressEvent(event);
}
