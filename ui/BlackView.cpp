/*
 * Fills itself with the palette's Window colour, set to black, and calls the given layout
 * function, if any, after each resize.
 */
#include "ui/BlackView.h"

#include <QPalette>

UiBlackView::UiBlackView(std::function<void()> layout) : _layout(std::move(layout)) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
}

void UiBlackView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (_layout) _layout();
}
