/*
 * Shows one of several screens above a bar of buttons and moves the appearing state between them.
 * Changes of screens or of selection meet in showSelected(), which puts the selected screen's view
 * in the stack, rebuilds the bar's buttons and decides whether the bar is visible. A tap goes back
 * from a button to UiTabs by index. Screens can be set before the view is loaded: the selection is
 * kept and loadView() catches up.
 */
#include "ui/Tabs.h"

#include "ui/Accessibility.h"
#include "ui/Colours.h"
#include "ui/Control.h"
#include "ui/Fonts.h"
#include "ui/Navigation.h"
#include "ui/Symbols.h"
#include "ui/View.h"
#include "ui/Window.h"

#include <QBoxLayout>
#include <QPainter>

namespace {

// One item of the tab bar: its symbol over its title, in the tint when selected.
class TabButton final : public UiControl {
    Q_OBJECT

public:
    // The selected state and tint are fixed for the button's life, so a change of selection needs
    // new buttons.
    TabButton(UiTabItem item, bool selected, QColor tint, QWidget* parent)
        : UiControl(parent), _item(std::move(item)), _selected(selected), _tint(tint) {
        setAccessibleName(QString::fromStdString(_item.title));
        UiSetAccessibleRole(this, QAccessible::PageTab);
        UiSetAccessibleSelected(this, selected);
    }

    const UiTabItem& item() const { return _item; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = _selected ? _tint : UiSystemGray();
        const int side = UiSymbolSide(21);
        if (!_item.symbol.empty()) {
            const QPixmap pixmap = UiSymbolPixmap(_item.symbol, 21, ink, devicePixelRatioF());
            painter.drawPixmap(QPointF((width() - side) / 2.0, 5), pixmap);
        }
        painter.setPen(ink);
        painter.setFont(UiSystemFont(10, QFont::Medium));
        // The title's place counts the symbol's side even when there is no symbol, so titles line
        // up across the bar.
        painter.drawText(QRect(0, 7 + side, width(), 14), Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromStdString(_item.title));
    }

private:
    UiTabItem _item;
    bool _selected;
    QColor _tint;
};

} // namespace

class UiTabBar final : public UiView {
    Q_OBJECT

public:
    explicit UiTabBar(UiTabs& tabs) : _tabs(tabs) {
        setObjectName("tabBar");
        UiSetAccessibleRole(this, QAccessible::PageTabList);
        setBackgroundColour(UiBarBackground());
        setFixedHeight(54);
        _row = new QHBoxLayout(this);
        // Buttons paint over the bar, so the top margin of 1 keeps them off its upper edge and
        // leaves them 53 of its 54 pixels.
        _row->setContentsMargins(0, 1, 0, 0);
        _row->setSpacing(0);
    }

    // Replaces every button to match the current screens and selection. It can run inside the tap
    // handler of one of the old buttons, through setSelectedIndex() and showSelected(), so that
    // handler must touch nothing of its button afterwards.
    void rebuild() {
        for (QWidget* item : _items)
            UiDiscard(item);
        _items.clear();
        const UiWindow* window = _tabs.window();
        const QColor tint = window ? window->textTint() : UiSystemBlue();
        const std::vector<UiScreen*> screens = _tabs.screens();
        for (int i = 0; i < static_cast<int>(screens.size()); ++i) {
            auto* button = new TabButton(screens[static_cast<std::size_t>(i)]->tabBarItem(),
                                         i == _tabs.selectedIndex(), tint, this);
            // The index matches the list from screens() at the time of the rebuild. A second tap
            // on a tab that is not a navigation stack does nothing.
            button->addTouchUpInside([tabs = QPointer<UiTabs>(&_tabs), i] {
                if (!tabs) return;
                if (tabs->selectedIndex() == i) {
                    if (auto* navigation = qobject_cast<UiNavigation*>(tabs->selectedScreen()))
                        navigation->popToRoot();
                    return;
                }
                tabs->setSelectedIndex(i);
            });
            _row->addWidget(button, 1);
            button->show();
            _items.push_back(button);
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        UiView::paintEvent(event);
        QPainter painter(this);
        UiDrawSeparator(painter, 0, width(), 0.25);
    }

private:
    UiTabs& _tabs;
    QHBoxLayout* _row;
    std::vector<QWidget*> _items;
};

UiTabs::UiTabs() = default;

// The new list must not hold a screen from the old one, because each old screen still alive is
// scheduled for deletion here.
void UiTabs::setScreens(const std::vector<UiScreen*>& screens) {
    for (const QPointer<UiScreen>& old : _screens) {
        if (!old) continue;
        // This needs the old list and index intact, so both are replaced only after the loop.
        if (old == selectedScreen() && isAppearing()) old->setAppearing(false);
        old->setParentScreen(nullptr);
        old->deleteLater();
    }
    _screens.clear();
    for (UiScreen* screen : screens) {
        screen->setParentScreen(this);
        _screens.emplace_back(screen);
    }
    _selected = screens.empty() ? -1 : 0;
    showSelected();
    // The new screen is told it appears only after showSelected() has had the chance to put its
    // view in place.
    if (isAppearing() && selectedScreen()) selectedScreen()->setAppearing(true);
}

std::vector<UiScreen*> UiTabs::screens() const {
    std::vector<UiScreen*> list;
    for (const QPointer<UiScreen>& s : _screens) {
        if (s) list.push_back(s);
    }
    return list;
}

// The index counts living screens only: with _selected at 2 and one of three screens destroyed,
// the list has two entries and the result is null. An index of -1 also gives null.
UiScreen* UiTabs::selectedScreen() const {
    const std::vector<UiScreen*> list = screens();
    return _selected >= 0 && _selected < static_cast<int>(list.size())
               ? list[static_cast<std::size_t>(_selected)]
               : nullptr;
}

void UiTabs::setSelectedIndex(int index) {
    // Choosing the current tab again stops here, so its screen gets no second round of
    // disappearing and appearing.
    if (index < 0 || index >= static_cast<int>(screens().size()) || index == _selected) return;
    UiScreen* old = selectedScreen();
    // The old screen must be told before _selected changes and its page is covered.
    if (isAppearing() && old) old->setAppearing(false);
    _selected = index;
    showSelected();
    if (isAppearing()) selectedScreen()->setAppearing(true);
}

QWidget* UiTabs::tabBar() const {
    return _bar;
}

std::vector<UiScreen*> UiTabs::visibleChildren() const {
    UiScreen* selected = selectedScreen();
    return selected ? std::vector<UiScreen*>{selected} : std::vector<UiScreen*>{};
}

QWidget* UiTabs::loadView() {
    auto* root = new UiView;
    root->setBackgroundColour(UiSystemBackground());
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _content = new QWidget(root);
    _pages = new QStackedLayout(_content);
    column->addWidget(_content, 1);
    _bar = new UiTabBar(*this);
    column->addWidget(_bar);
    // Earlier calls returned early for want of _content, so the selection is shown now; the bar
    // must exist by then, as showSelected() rebuilds it.
    showSelected();
    return root;
}

void UiTabs::showSelected() {
    if (!_content) return;
    if (UiScreen* selected = selectedScreen()) {
        QWidget* page = selected->view();
        // A page already in the stack has _content as its parent and is not added twice, so
        // returning to a tab reuses its page.
        if (page->parentWidget() != _content) _pages->addWidget(page);
        _pages->setCurrentWidget(page);
    }
    _bar->rebuild();
    topChanged();
}

void UiTabs::topChanged() {
    if (!_bar) return;
    bool hides = false;
    if (auto* navigation = qobject_cast<UiNavigation*>(selectedScreen())) {
        const std::vector<UiScreen*> stack = navigation->screens();
        // A stack's root never hides the bar, even if it asks to: the request counts from the
        // second screen on.
        hides = stack.size() > 1 && stack.back()->hidesBottomBarWhenPushed();
    }
    _bar->setVisible(!hides);
}

#include "Tabs.moc"
