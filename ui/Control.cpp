#include "ui/Control.h"

#include "ui/Focus.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

UiControl::UiControl(QWidget* parent) : QAbstractButton(parent) {
    // Qt's button takes a push button's sizes and palette roles; a phone's control is sized by
    // its content and drawn on what is behind it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::pressed, this, &UiControl::noteHighlight);
    connect(this, &QAbstractButton::released, this, &UiControl::noteHighlight);
    connect(this, &QAbstractButton::clicked, this, [this] {
        const UiActing acting(this);
        touchUpInside();
    });
}

void UiControl::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    UiShowFocusRing(this);
}

void UiControl::focusOutEvent(QFocusEvent* event) {
    // Qt's button lets go of a press the focus leaves, without telling.
    QAbstractButton::focusOutEvent(event);
    noteHighlight();
    UiShowFocusRing(this);
}

void UiControl::mouseReleaseEvent(QMouseEvent* event) {
    const QPointer<UiControl> self(this);
    QAbstractButton::mouseReleaseEvent(event);
    // A click may have rebuilt the screen and discarded this control.
    if (self) noteHighlight();
}

void UiControl::letGo() {
    if (!isDown()) return;
    // As a lift far outside it: Qt's button forgets the press, so a finger moving back over it
    // does not press it again.
    const QPointF far(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX);
    QMouseEvent lift(QEvent::MouseButtonRelease, far, far, Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
    QAbstractButton::mouseReleaseEvent(&lift);
    noteHighlight();
}

void UiControl::paintEvent(QPaintEvent*) {}

void UiControl::noteHighlight() {
    const bool highlighted = isHighlighted();
    if (highlighted == _shownHighlighted) return;
    _shownHighlighted = highlighted;
    highlightChanged(highlighted);
}

void UiControl::highlightChanged(bool) {
    update();
}

void UiControl::addTouchUpInside(std::function<void()> action) {
    _touchUpInside.push_back(std::move(action));
}

void UiControl::takeActions(UiControl& fresh) {
    // The actions running now run from a copy (touchUpInside), so they may be replaced.
    _touchUpInside = std::move(fresh._touchUpInside);
    fresh._touchUpInside.clear();
    _highlights = fresh._highlights;
}

void UiControl::touchUpInside() {
    // An action may rebuild the screen and discard this control: run copies, stop when it goes.
    const QPointer<UiControl> self(this);
    const auto actions = _touchUpInside;
    for (const auto& action : actions) {
        if (!self) return;
        if (action) action();
    }
}

void UiControl::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
        QAbstractButton::keyPressEvent(event);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat()) click();
        return;
    default:
        // Not Qt's button's arrows, which move the focus: the screen decides what they do.
        QWidget::keyPressEvent(event);
    }
}
