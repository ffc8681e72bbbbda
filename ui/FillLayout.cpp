/*
 * Lays its items over one another in the same rectangle, each shrunk by its own inset. Qt asks for
 * the size hints and then hands the space to setGeometry; both are worked out from _items at each
 * call, with nothing cached here. The layout owns the items in that list, while the widgets belong
 * to the container.
 */
#include "ui/FillLayout.h"

#include <QWidget>
#include <algorithm>

UiFillLayout::UiFillLayout(QWidget* container) : QLayout(container) {
    setContentsMargins(0, 0, 0, 0);
    setSizeConstraint(QLayout::SetDefaultConstraint);
}

UiFillLayout::~UiFillLayout() {
    for (const Pinned& pinned : _items)
        delete pinned.item;
}

void UiFillLayout::pin(QWidget* view, int inset) {
    addChildWidget(view);
    _items.push_back({new QWidgetItem(view), inset});
    invalidate();
}

int UiFillLayout::inset(int index) const {
    return index >= 0 && index < count() ? _items[static_cast<std::size_t>(index)].inset : 0;
}

void UiFillLayout::addItem(QLayoutItem* item) {
    _items.push_back({item, 0});
}

QLayoutItem* UiFillLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? _items[static_cast<std::size_t>(index)].item : nullptr;
}

// The caller owns the returned item from here on. Its inset goes with the entry, so putting it
// back through addItem pins it at 0.
QLayoutItem* UiFillLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = _items[static_cast<std::size_t>(index)].item;
    _items.erase(_items.begin() + index);
    return item;
}

QSize UiFillLayout::sizeHint() const {
    QSize size(0, 0);
    for (const Pinned& p : _items) {
        if (p.item->isEmpty()) continue;
        // Width and height grow separately: hints of 100x40 at inset 8 and 120x30 at inset 0 give
        // 120x56.
        size = size.expandedTo(p.item->sizeHint() + QSize(2 * p.inset, 2 * p.inset));
    }
    return size.grownBy(contentsMargins());
}

QSize UiFillLayout::minimumSize() const {
    QSize size(0, 0);
    for (const Pinned& p : _items) {
        if (p.item->isEmpty()) continue;
        size = size.expandedTo(p.item->minimumSize() + QSize(2 * p.inset, 2 * p.inset));
    }
    return size.grownBy(contentsMargins());
}

bool UiFillLayout::hasHeightForWidth() const {
    return std::any_of(_items.begin(), _items.end(),
                       [](const Pinned& p) { return p.item->hasHeightForWidth(); });
}

int UiFillLayout::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    width -= margins.left() + margins.right();
    int height = 0;
    for (const Pinned& p : _items) {
        if (p.item->isEmpty()) continue;
        // An inset wider than half the space would give a negative width, so it stops at 0. At
        // width 200 without margins, inset 10 asks the item about 180, and an answer of 40 counts
        // as 60.
        const int inner = std::max(0, width - 2 * p.inset);
        const int h = p.item->hasHeightForWidth() ? p.item->heightForWidth(inner)
                                                  : p.item->sizeHint().height();
        height = std::max(height, h + 2 * p.inset);
    }
    return height + margins.top() + margins.bottom();
}

void UiFillLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    for (const Pinned& p : _items)
        p.item->setGeometry(inner.adjusted(p.inset, p.inset, -p.inset, -p.inset));
}

Qt::Orientations UiFillLayout::expandingDirections() const {
    Qt::Orientations directions;
    for (const Pinned& p : _items)
        directions |= p.item->expandingDirections();
    return directions;
}
