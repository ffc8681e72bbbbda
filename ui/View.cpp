/*
 * Paints a flat, optionally rounded background from three stored values, each of whose setters
 * schedules a repaint. The free functions work on other widgets too: opacity is kept in the
 * widget's graphics effect rather than in a field, so reading it back means asking that effect.
 */
#include "ui/View.h"

#include "ui/Colours.h"
#include "ui/Focus.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

UiView::UiView(QWidget* parent) : QWidget(parent) {}

void UiView::setBackgroundColour(const QColor& colour) {
    _background = colour;
    update();
}

void UiView::setCornerRadius(double radius) {
    _radius = radius;
    update();
}

void UiView::setTopCornersOnly(bool only) {
    _topOnly = only;
    update();
}

void UiView::paintEvent(QPaintEvent*) {
    if (!_background.isValid() || _background.alpha() == 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_background);
    const QRectF box = rect();
    // The radius is capped at half the shorter side: 20 on a box of 100 by 30 becomes 15.
    const double r = std::min({_radius, box.width() / 2, box.height() / 2});
    if (r <= 0) {
        painter.drawRect(box);
    } else if (_topOnly) {
        QPainterPath path;
        // The shape reaches r below the box, so its lower curves fall outside the clip: at height
        // 100 and r 10 it ends at 110 and the sides are straight down to 100.
        path.addRoundedRect(box.adjusted(0, 0, 0, r), r, r);
        painter.setClipRect(box);
        painter.drawPath(path);
    } else {
        painter.drawRoundedRect(box, r, r);
    }
}

double UiAlpha(const QWidget* view) {
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(view->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void UiSetAlpha(QWidget* view, double alpha) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    // An opaque view draws without an effect, which is much cheaper.
    if (alpha >= 1) {
        // Qt deletes the effect when it is taken off, so the pointer is dead after this.
        if (effect) view->setGraphicsEffect(nullptr);
        return;
    }
    // A widget holds one effect at a time; installing this one deletes an effect of another kind.
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(std::max(0.0, alpha));
}

void UiDiscard(QWidget* view) {
    if (!view) return;
    // A rebuilt view hands the keyboard's focus on to its replacement.
    UiKeepFocus(view);
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
}

QColor UiBackgroundOf(const QWidget* view) {
    if (const auto* plain = qobject_cast<const UiView*>(view)) {
        // A UiView without a valid colour goes straight to the system background; its auto-fill
        // flag is not consulted.
        if (plain->backgroundColour().isValid()) return plain->backgroundColour();
    } else if (view && view->autoFillBackground()) {
        return view->palette().color(QPalette::Window);
    }
    return UiSystemBackground();
}

void UiDrawSeparator(QPainter& painter, double left, double right, double y) {
    // Smoothed, so that on a screen of one pixel a point it covers half a pixel as a line did.
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    // With y at 10 the band runs from 9.75 to 10.25.
    painter.fillRect(QRectF(left, y - 0.25, right - left, 0.5), UiSeparator());
    painter.setRenderHint(QPainter::Antialiasing, smooth);
}

void UiView::takeOver(QWidget& fresh) {
    // The cast is unchecked, so the caller must pass a UiView.
    const auto& other = static_cast<const UiView&>(fresh);
    // Comparing first spares a repaint when nothing differs.
    if (_background != other._background) setBackgroundColour(other._background);
    if (_radius != other._radius) setCornerRadius(other._radius);
    if (_topOnly != other._topOnly) setTopCornersOnly(other._topOnly);
}
