#include "kit/PageScreen.h"

#include "kit/Parts.h"
#include "kit/Views.h"
#include "platform/ui/Colours.h"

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
    // The old column may hold the control whose tap asked for this refresh: freed later.
    if (_column) UiDiscard(_column);
    _column = KitVStack({}, 0);
    _column->setObjectName("column");
    _column->setLayoutMargins(QMargins(PartsMargin, 8, PartsMargin, 24));
    // Filled before it is shown, so its views show with it.
    fill(_column);
    _scroll->setDocument(_column);
}
