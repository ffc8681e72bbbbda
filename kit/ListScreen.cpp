#include "kit/ListScreen.h"

#include "kit/Views.h"
#include "ui/Application.h"

ListScreen::ListScreen() = default;

ListScreen::~ListScreen() {
    if (_observer) Notifications::remove(*_observer);
    if (_table) _table->setSource(nullptr);
    // A top view not shown in the table has no parent to free it.
    if (_topView && !_topView->parent()) delete _topView;
}

QWidget* ListScreen::loadView() {
    _table = new UiTable;
    _table->setSource(this);
    return _table;
}

void ListScreen::viewDidLoad() {
    KitAddLogo(this);
    _table->setEstimatedRowHeight(56);
}

void ListScreen::viewWillAppear() {
    if (!_observer) _observer = Notifications::observe(GatewayChanged, [this] { changed(); });
    appear();
    reload();
}

void ListScreen::viewWillDisappear() {
    if (_observer) Notifications::remove(*_observer);
    _observer.reset();
    disappear();
}

void ListScreen::setTopView(QWidget* view) {
    if (_topView == view) return;
    // The old view may be running the handler that replaces it: freed later.
    if (_topView) {
        if (_table && _table->headerView() == _topView) {
            _table->setHeaderView(nullptr);
        } else {
            UiDiscard(_topView);
        }
    }
    _topView = view;
}

void ListScreen::reload() {
    if (!isViewLoaded() || !_table) return;
    if (_topView) {
        // The top view at the table's width (the window's before the table has one) and at the
        // height it wants there.
        int width = _table->viewport()->width();
        if (width <= 0) width = UiAppWindow() ? UiAppWindow()->width() : 390;
        const int height = _topView->hasHeightForWidth() ? _topView->heightForWidth(width)
                                                         : _topView->sizeHint().height();
        _topView->setGeometry(0, 0, width, height);
        _table->setHeaderView(_topView);
    } else {
        _table->setHeaderView(nullptr);
    }
    _table->reloadData();
}

UiTableCell* ListScreen::tableCell(int section, int row) {
    UiTableCell* made = cell(section, row).cell();
    made->setSelectionStyle(canTap(section, row) ? UiTableCell::Selection::Default
                                                 : UiTableCell::Selection::None);
    return made;
}

bool ListScreen::tableReuseCell(UiTableCell* reused, int section, int row) {
    if (!cell(section, row).update(reused)) return false;
    reused->setSelectionStyle(canTap(section, row) ? UiTableCell::Selection::Default
                                                   : UiTableCell::Selection::None);
    return true;
}

void ListScreen::tableDidSelect(int section, int row) {
    if (_table) _table->deselectRow(section, row);
    tap(section, row);
}
