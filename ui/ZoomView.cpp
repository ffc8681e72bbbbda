/*
 * Holds the view's state as a zoom factor and the offset of the picture's centre from its centred
 * place, and works out the drawn rectangle from them at paint time. Pinch, touchpad and wheel
 * input go through setZoom, which corrects the offset for the new factor, while dragging changes
 * the offset directly. Both paths, and a resize, end in keepInside, which bounds the offset.
 */
#include "ui/ZoomView.h"

#include <QGestureEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

UiZoomView::UiZoomView(QImage image, QWidget* parent) : QWidget(parent), _image(std::move(image)) {
    grabGesture(Qt::PinchGesture);
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void UiZoomView::setZoomRange(double minimum, double maximum) {
    _minimum = minimum;
    // std::clamp needs low <= high, so a range of (3, 2) becomes 3 to 3.
    _maximum = std::max(minimum, maximum);
    setZoom(_zoom);
}

QRectF UiZoomView::fitted() const {
    if (_image.isNull() || width() < 1 || height() < 1) return {};
    QSizeF size = _image.size();
    size.scale(this->size(), Qt::KeepAspectRatio);
    return {QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

QRectF UiZoomView::pictureRect() const {
    const QRectF fit = fitted();
    const QSizeF size = fit.size() * _zoom;
    const QPointF centre = fit.center() + _offset;
    return {centre - QPointF(size.width() / 2, size.height() / 2), size};
}

void UiZoomView::setZoom(double zoom, QPointF around) {
    zoom = std::clamp(zoom, _minimum, _maximum);
    // A NaN passes through std::clamp; once stored, it would spoil every later product.
    if (std::isnan(zoom)) return;
    // The picture's point under `around` stays under it
    const QPointF centre = fitted().center() + _offset;
    const double ratio = zoom / _zoom;
    // With the centre at 100, `around` at 150 and the zoom going from 1 to 2, the offset changes
    // by -50: the point 50 right of the centre is now 100 right of 50, still at 150.
    _offset += (centre - around) * ratio - (centre - around);
    _zoom = zoom;
    keepInside();
    update();
}

void UiZoomView::keepInside() {
    // A picture larger than the view covers it; a smaller side stays centred
    const QSizeF size = fitted().size() * _zoom;
    // Half the overhang: 300 wide in a view of 200 may shift 50 either way.
    const double roomX = std::max(0.0, (size.width() - width()) / 2);
    const double roomY = std::max(0.0, (size.height() - height()) / 2);
    _offset.setX(std::clamp(_offset.x(), -roomX, roomX));
    _offset.setY(std::clamp(_offset.y(), -roomY, roomY));
}

bool UiZoomView::event(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            // The factor is the change since the last pinch update, so it multiplies the current
            // zoom.
            setZoom(_zoom * pinch->scaleFactor(), mapFromGlobal(pinch->centerPoint()));
            return true;
        }
    }
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            setZoom(_zoom * (1 + gesture->value()), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}

void UiZoomView::paintEvent(QPaintEvent*) {
    if (_image.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), _image);
}

void UiZoomView::wheelEvent(QWheelEvent* event) {
    // Each notch of the wheel zooms by a quarter, around the pointer
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) return event->ignore();
    // Powers make opposite notches cancel: 1.25 × 0.8 = 1.
    setZoom(_zoom * std::pow(1.25, notches), event->position());
    event->accept();
}

void UiZoomView::mousePressEvent(QMouseEvent* event) {
    _grabbed = event->position();
}

void UiZoomView::mouseMoveEvent(QMouseEvent* event) {
    _offset += event->position() - _grabbed;
    // Moves on even when keepInside stops the picture, so dragging back responds at once.
    _grabbed = event->position();
    keepInside();
    update();
}

void UiZoomView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    keepInside();
}
