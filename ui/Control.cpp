#include "ui/Control.h"

#include "ui/Focus.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// The ring around the control that has the keyboard's focus.
class FocusRing final : public QWidget {
    Q_OBJECT

public:
    explicit FocusRing(QWidget* control) : QWidget(control) {
        setObjectName("focusRing");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(control->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        // A halo 4 points wide with the ring in its middle: halo, ring, halo.
        const QRectF path = QRectF(rect()).adjusted(2, 2, -2, -2);
        painter.setPen(QPen(UiFocusHaloColour(), 4));
        painter.drawRoundedRect(path, 8, 8);
        painter.setPen(QPen(UiFocusRingColour(), 2));
        painter.drawRoundedRect(path, 8, 8);
    }
};

} // namespace

UiControl::UiControl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::TabFocus);
}

void UiControl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    showFocusRing();
}

void UiControl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    showFocusRing();
}

void UiControl::showFocusRing() {
    // Only a keyboard user looks for the focus; a mouse user would see stray rings.
    const bool shown = hasFocus() && UiKeyboardInUse();
    if (!shown) {
        if (_ring) _ring->hide();
        return;
    }
    if (!_ring) _ring = new FocusRing(this);
    _ring->setGeometry(rect());
    _ring->show();
    _ring->raise();
}

void UiControl::press() {
    if (isEnabled()) touchUpInside(rect().center());
}

void UiControl::setHighlighted(bool highlighted) {
    if (_highlighted == highlighted) return;
    _highlighted = highlighted;
    update();
}

void UiControl::addTouchUpInside(std::function<void()> action) {
    _touchUpInside.push_back(std::move(action));
}

void UiControl::takeOver(UiControl& fresh) {
    // The actions running now run from a copy (touchUpInside), so they may be replaced.
    _touchUpInside = std::move(fresh._touchUpInside);
    fresh._touchUpInside.clear();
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
        event->ignore();
        return;
    }
    _tracking = true;
    setHighlighted(true);
}

void UiControl::mouseMoveEvent(QMouseEvent* event) {
    if (_tracking) setHighlighted(rect().contains(event->position().toPoint()));
}

void UiControl::mouseReleaseEvent(QMouseEvent* event) {
    if (!_tracking || event->button() != Qt::LeftButton) return;
    _tracking = false;
    setHighlighted(false);
    const QPoint at = event->position().toPoint();
    if (rect().contains(at)) touchUpInside(at);
}

void UiControl::keyPressEvent(QKeyEvent* event) {
    // The keyboard's way to tap a focused control.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        press();
        return;
    }
    QWidget::keyPressEvent(event);
}

#include "Control.moc"
