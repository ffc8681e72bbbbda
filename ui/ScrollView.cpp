#include "ui/ScrollView.h"

#include "ui/Readable.h"
#include "ui/Scrolling.h"

#include <QEvent>
#include <QScrollBar>

UiScrollView::UiScrollView(QWidget* parent) : QScrollArea(parent), _area(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    // The keyboard stops at the controls inside, never at the scroll view itself.
    setFocusPolicy(Qt::NoFocus);
    _area->setObjectName("scrollContent");
    setWidget(_area);
    // Clear, so the view behind shows through (setWidget turned the filling on).
    viewport()->setAutoFillBackground(false);
    _area->setAutoFillBackground(false);
    UiMakeDraggable(this);
}

void UiScrollView::setDocument(QWidget* document) {
    if (_document) {
        _document->removeEventFilter(this);
        _document->hide();
    }
    _document = document;
    if (document) {
        document->setParent(_area);
        // Showing lays the document out at the width it has: a fresh widget's default width
        // would have every text in it measured at a width it never shows at.
        const int side = UiReadableSide(viewport()->width());
        document->resize(viewport()->width() - 2 * side, document->height());
        document->installEventFilter(this);
        document->show();
    }
    arrange();
}

QList<QWidget*> UiScrollView::documents() const {
    return _area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

QSize UiScrollView::sizeHint() const {
    return _area->size().boundedTo(QSize(390, 844));
}

void UiScrollView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    arrange();
}

bool UiScrollView::eventFilter(QObject* watched, QEvent* event) {
    // The document's content changed: it may want another height.
    if (watched == _document && event->type() == QEvent::LayoutRequest) arrange();
    return QScrollArea::eventFilter(watched, event);
}

void UiScrollView::arrange() {
    const int whole = viewport()->width();
    const int side = UiReadableSide(whole);
    const int width = whole - 2 * side;
    int height = 0;
    if (_document) {
        height = _document->hasHeightForWidth() ? _document->heightForWidth(width)
                                                : _document->sizeHint().height();
        _document->setGeometry(side, 0, width, height);
    }
    _area->resize(whole, std::max(height, viewport()->height()));
}
