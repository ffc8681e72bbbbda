#include "ui/Stack.h"

#include <QChildEvent>
#include <QEvent>
#include <algorithm>

UiStack::UiStack(Qt::Orientation axis, const std::vector<QWidget*>& views, int spacing,
                 QWidget* parent)
    : QWidget(parent), _axis(axis), _spacing(spacing),
      _box(new QBoxLayout(
          axis == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this)) {
    _box->setSpacing(0);
    _box->setContentsMargins(0, 0, 0, 0);
    for (QWidget* view : views)
        addArrangedSubview(view);
}

void UiStack::setSpacing(int spacing) {
    _spacing = spacing;
    rebuild();
}

void UiStack::setAlignment(Alignment alignment) {
    _alignment = alignment;
    rebuild();
}

void UiStack::setDistribution(Distribution distribution) {
    _distribution = distribution;
    rebuild();
}

void UiStack::setLayoutMargins(const QMargins& margins) {
    _box->setContentsMargins(margins);
}

void UiStack::addArrangedSubview(QWidget* view) {
    if (!view) return;
    const std::vector<QWidget*> views = arrangedSubviews();
    _views.emplace_back(view);
    append(view, views.empty() ? nullptr : views.back());
}

std::vector<QWidget*> UiStack::arrangedSubviews() const {
    std::vector<QWidget*> views;
    for (const QPointer<QWidget>& view : _views) {
        if (view && view->parentWidget() == this) views.push_back(view);
    }
    return views;
}

void UiStack::setArrangedSubviews(const std::vector<QWidget*>& views) {
    const std::vector<QWidget*> before = arrangedSubviews();
    if (views == before) return;
    // Listed first, so that no view leaving or arriving rebuilds the layout on its way.
    _views.assign(views.begin(), views.end());
    for (QWidget* view : before) {
        if (std::find(views.begin(), views.end(), view) != views.end()) continue;
        _custom.erase(view);
        // Hidden by leaving, yet not on purpose: shown again wherever it goes.
        view->setParent(nullptr);
    }
    for (QWidget* view : views) {
        if (view->parentWidget() == this) continue;
        const bool hidden = view->isHidden() && view->testAttribute(Qt::WA_WState_ExplicitShowHide);
        view->setParent(this);
        if (!hidden) view->show();
    }
    rebuild();
}

void UiStack::setCustomSpacing(int space, QWidget* afterView) {
    if (!afterView) return;
    // The gap after a view is always its space after: nothing to lay out again.
    const bool same = spacingAfter(afterView) == space;
    _custom[afterView] = space;
    if (same) return;
    if (const auto gap = _gapAfter.find(afterView); gap != _gapAfter.end()) {
        const bool horizontal = _axis == Qt::Horizontal;
        gap->second->changeSize(horizontal ? space : 0, horizontal ? 0 : space, QSizePolicy::Fixed,
                                QSizePolicy::Fixed);
        _box->invalidate();
    }
}

int UiStack::spacingAfter(QWidget* view) const {
    const auto custom = _custom.find(view);
    return custom != _custom.end() ? custom->second : _spacing;
}

void UiStack::append(QWidget* view, QWidget* before) {
    const bool horizontal = _axis == Qt::Horizontal;
    if (before) {
        // The gap before this view is the space after the one before it.
        const int space = spacingAfter(before);
        auto* gap = new QSpacerItem(horizontal ? space : 0, horizontal ? 0 : space,
                                    QSizePolicy::Fixed, QSizePolicy::Fixed);
        _box->addSpacerItem(gap);
        _gapAfter[before] = gap;
    }
    Qt::Alignment across;
    switch (_alignment) {
    case Alignment::Fill:
        break;
    case Alignment::Leading:
        across = horizontal ? Qt::AlignTop : Qt::AlignLeft;
        break;
    case Alignment::Centre:
        across = horizontal ? Qt::AlignVCenter : Qt::AlignHCenter;
        break;
    case Alignment::Trailing:
        across = horizontal ? Qt::AlignBottom : Qt::AlignRight;
        break;
    }
    int stretch = 0;
    if (_distribution == Distribution::FillEqually) {
        // Every view gets the same share of the axis, whatever its natural size.
        QSizePolicy policy = view->sizePolicy();
        if (horizontal) {
            policy.setHorizontalPolicy(QSizePolicy::Ignored);
        } else {
            policy.setVerticalPolicy(QSizePolicy::Ignored);
        }
        view->setSizePolicy(policy);
        stretch = 1;
    }
    _box->addWidget(view, stretch, across);
}

void UiStack::rebuild() {
    while (QLayoutItem* item = _box->takeAt(0))
        delete item;
    _gapAfter.clear();
    QWidget* before = nullptr;
    for (QWidget* view : arrangedSubviews()) {
        append(view, before);
        before = view;
    }
}

bool UiStack::event(QEvent* event) {
    // A view taken out of the stack (given another parent) leaves no gap behind.
    // A view being destroyed is already null here.
    if (event->type() == QEvent::ChildRemoved) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        const bool arranged =
            std::any_of(_views.begin(), _views.end(),
                        [child](const QPointer<QWidget>& v) { return !v || v == child; });
        if (arranged) {
            const bool handled = QWidget::event(event);
            std::erase_if(_views, [child](const QPointer<QWidget>& v) { return !v || v == child; });
            _custom.erase(static_cast<const QWidget*>(child));
            rebuild();
            return handled;
        }
    }
    return QWidget::event(event);
}

bool UiStack::sameKind(const QWidget& fresh) const {
    const auto& other = static_cast<const UiStack&>(fresh);
    return _axis == other._axis && _spacing == other._spacing && _alignment == other._alignment &&
           _distribution == other._distribution;
}
