#include "kit/PageScreen.h"

#include "kit/Parts.h"
#include "kit/Reuse.h"
#include "kit/Views.h"
#include "ui/Colours.h"

#include <algorithm>

PageScreen::PageScreen() = default;

PageScreen::~PageScreen() {
    if (_observer) Notifications::remove(*_observer);
}

QWidget* PageScreen::loadView() {
    auto* page = new UiView;
    page->setBackgroundColour(UiGroupedBackground());
    return page;
}

void PageScreen::viewDidLoad() {
    KitAddLogo(this);
    _scroll = new UiScrollView;
    KitFill(_scroll, view(), 0);
}

void PageScreen::viewWillAppear() {
    if (!_observer) _observer = Notifications::observe(GatewayChanged, [this] { refresh(); });
    appear();
    refresh();
}

void PageScreen::viewWillDisappear() {
    if (_observer) Notifications::remove(*_observer);
    _observer.reset();
    disappear();
}

void PageScreen::refresh() {
    if (!isViewLoaded() || !_scroll) return;
    UiStack* fresh = KitVStack({}, 0);
    fresh->setObjectName("column");
    fresh->setLayoutMargins(QMargins(PartsMargin, 8, PartsMargin, 24));
    // Filled before it is shown, so its views show with it.
    fill(fresh);
    if (_column) {
        keep(fresh);
        return;
    }
    _column = fresh;
    _scroll->setDocument(_column);
}

void PageScreen::keep(UiStack* fresh) {
    const std::vector<QWidget*> shown = _column->arrangedSubviews();
    const std::vector<QWidget*> made = fresh->arrangedSubviews();
    std::vector<int> spaces;
    for (QWidget* block : made)
        spaces.push_back(fresh->spacingAfter(block));
    if (_column->layoutMargins() != fresh->layoutMargins())
        _column->setLayoutMargins(fresh->layoutMargins());
    if (_column->spacing() != fresh->spacing()) _column->setSpacing(fresh->spacing());

    // 1. Each block in the place of one of the same shape is shown by that one; the others leave
    // the fresh column for the one on show.
    std::vector<QWidget*> blocks;
    std::vector<QWidget*> handedOver;
    std::size_t firstNew = made.size();
    for (std::size_t i = 0; i < made.size(); ++i) {
        const bool kept = i < shown.size() && KitReuse(shown[i], made[i]);
        blocks.push_back(kept ? shown[i] : made[i]);
        if (kept) handedOver.push_back(made[i]);
        if (!kept) firstNew = std::min(firstNew, i);
    }
    if (handedOver.size() != made.size()) fresh->setArrangedSubviews(handedOver);

    // 2. The blocks that go may hold the control whose tap asked for this refresh: freed later,
    // the focus handed on to what takes their place.
    for (QWidget* block : shown) {
        if (std::find(blocks.begin(), blocks.end(), block) == blocks.end()) UiDiscard(block);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i)
        _column->setCustomSpacing(spaces[i], blocks[i]);
    _column->setArrangedSubviews(blocks);
    // The tab key and assistive technology go through the views in the order of the children.
    for (std::size_t i = firstNew; i < blocks.size(); ++i)
        blocks[i]->raise();

    // 3. The fresh blocks that handed over what they show, in one go.
    delete fresh;
}
