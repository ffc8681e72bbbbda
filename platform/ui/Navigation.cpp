/*
 * Keeps a stack of screens and shows the top one's view below a bar made from its navigation item.
 * Every change of the stack goes through showTop(), which switches the page, rebuilds the bar and
 * tells the parent screen. When the stack is itself appearing, the leaving screen is told before
 * the switch and the arriving one after it. Screens are held weakly in the stack, but popping one
 * also schedules its deletion.
 */
#include "platform/ui/Navigation.h"

#include "platform/ui/Button.h"
#include "platform/ui/Colours.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace {

constexpr int BarHeight = 44;

// The item's own tint wins, then the window's; system blue serves when there is no window.
QColor TintOf(const UiBarItem& item, const UiWindow* window) {
    if (item.tint.isValid()) return item.tint;
    return window ? window->tint() : UiSystemBlue();
}

} // namespace

// The bar of a navigation stack, rebuilt whole whenever the stack or the top item changes.
class UiNavigationBar final : public UiView {
public:
    explicit UiNavigationBar(UiNavigation& navigation) : _navigation(navigation) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setObjectName("navigationBar");
    }

    // Lays the bar out from the current top item. The order matters: the back button and left
    // items push x to the right, the right items pull right to the left, and the title gets what
    // remains between them. Positions are computed from width(), so a new width needs a new
    // rebuild.
    void rebuild() {
        // The old parts may be running a handler (a bar button's action that changed the bar).
        for (QWidget* part : _parts)
            UiDiscard(part);
        _parts.clear();
        // The title is also listed in _parts and has just been discarded with them, so the pointer
        // must not linger.
        _title = nullptr;

        const std::vector<UiScreen*> screens = _navigation.screens();
        UiScreen* top = screens.empty() ? nullptr : screens.back();
        UiScreen* below = screens.size() > 1 ? screens[screens.size() - 2] : nullptr;
        UiWindow* window = _navigation.window();
        if (top && top->navigationItem().defaultBackground()) {
            setBackgroundColour(QColor(249, 249, 249)); // the bar material, as the tab bar's
        } else {
            setBackgroundColour(top ? UiBackgroundOf(top->view()) : UiSystemBackground());
        }
        // With an empty stack the bar stays without parts and keeps the height it had.
        if (!top) return;
        UiNavigationItem& item = top->navigationItem();

        // The row of buttons: back, left items … right items.
        int x = 8;
        // Left items replace the back button unless the item says they supplement it. The root has
        // nothing below it and so gets none.
        const bool back =
            below && (item.leftItems().empty() || item.leftItemsSupplementBackButton());
        if (back) {
            const std::string& title = below->navigationItem().title();
            UiButton::Configuration c;
            c.title = title.empty() ? "Back" : title;
            c.symbol = "chevron.left";
            c.symbolPoints = 18;
            c.imagePadding = 4;
            c.foreground = window ? window->tint() : UiSystemBlue();
            c.font = UiFont(UiTextStyle::Body);
            c.insets = QMargins(0, 0, 6, 0);
            c.minimumHeight = BarHeight;
            auto* button = new UiButton(c, this);
            button->setObjectName("back");
            // place() respects this cap, so a long title of the screen below cannot crowd out the
            // rest of the row.
            button->setMaximumWidth(140);
            // The weak pointer turns a tap into nothing once the navigation is gone.
            button->addTouchUpInside([nav = QPointer<UiNavigation>(&_navigation)] {
                if (nav) nav->pop();
            });
            x = place(button, x, true);
        }
        for (const UiBarItem& left : item.leftItems())
            x = place(make(left, window), x, true);

        // The first right item ends up outermost. On a bar 390 wide, right starts at 382; an item
        // 40 wide sits at 342 and the next one ends at 338.
        int right = width() - 8;
        for (const UiBarItem& r : item.rightItems())
            right = place(make(r, window), right, false);

        // The title: large under the row, or bold in the middle of it.
        if (!item.title().empty()) {
            if (_navigation.prefersLargeTitles()) {
                _title =
                    new UiLabel(item.title(), UiSystemFont(34, QFont::Bold), UiLabelColour(), this);
                _title->setLines(1);
                _title->setGeometry(16, BarHeight, std::max(0, width() - 32), 52);
            } else {
                _title =
                    new UiLabel(item.title(), UiFont(UiTextStyle::Headline), UiLabelColour(), this);
                _title->setLines(1);
                _title->setAlignment(Qt::AlignCenter);
                // Centred on the bar, clear of the buttons on both sides.
                const int half = std::max(0, std::min(width() / 2 - x, right - width() / 2) - 4);
                // With width 390, x 100 and right 338, the tighter side leaves 195 - 100 = 95,
                // less 4 is 91, so the title runs from 104 for 182. With no room left, half is 0
                // rather than negative.
                _title->setGeometry(width() / 2 - half, 0, 2 * half, BarHeight);
            }
            _title->setObjectName("title");
            _parts.push_back(_title);
            // A child added to a parent that is already visible stays hidden until it is shown.
            _title->show();
        }
        // 96 with a large title, otherwise 44; a screen without a title gets no empty band under
        // the row.
        setFixedHeight(_navigation.prefersLargeTitles() && !item.title().empty() ? BarHeight + 52
                                                                                 : BarHeight);
    }

    QSize sizeHint() const override { return {390, height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        UiView::resizeEvent(event);
        // Only the width counts: rebuild() sets the height itself, and answering that resize would
        // rebuild again for nothing.
        if (event->oldSize().width() != event->size().width()) rebuild();
    }

private:
    // Places a part at x from the leading edge (or ending at x from the trailing edge) and
    // returns the next free x.
    int place(QWidget* part, int x, bool leading) {
        _parts.push_back(part);
        // The hint is raised to the minimum, then cut to the part's maximum and to 200 by the
        // bar's height. A part 30 high is centred at y 7.
        const QSize size = part->sizeHint()
                               .expandedTo(part->minimumSize())
                               .boundedTo(part->maximumSize())
                               .boundedTo(QSize(200, BarHeight));
        const int y = (BarHeight - size.height()) / 2;
        if (leading) {
            part->setGeometry(x, y, size.width(), size.height());
            part->show();
            return x + size.width() + 4;
        }
        part->setGeometry(x - size.width(), y, size.width(), size.height());
        part->show();
        return x - size.width() - 4;
    }

    QWidget* make(const UiBarItem& item, UiWindow* window) {
        // A custom view takes precedence over symbol, title, menu and action. The function is
        // called at each rebuild and its widget is passed to UiDiscard() at the next, so it must
        // be able to supply one every time.
        if (item.customView) {
            QWidget* custom = item.customView();
            custom->setParent(this);
            return custom;
        }
        UiButton::Configuration c;
        // A symbol displaces the title, which still serves below as the accessible name if the
        // item gives none.
        c.title = item.symbol.empty() ? item.title : std::string();
        c.symbol = item.symbol;
        c.symbolPoints = 19;
        c.foreground = TintOf(item, window);
        c.font = UiSystemFont(17, item.prominent ? QFont::DemiBold : QFont::Normal);
        c.insets = QMargins(8, 0, 8, 0);
        c.minimumHeight = BarHeight;
        auto* button = new UiButton(c, this);
        button->setEnabled(item.enabled);
        const std::string& label =
            item.accessibilityLabel.empty() ? item.title : item.accessibilityLabel;
        button->setAccessibleName(QString::fromStdString(label));
        // A menu wins over an action: an item with both only opens the menu.
        if (!item.menu.empty()) {
            button->addTouchUpInside(
                [button, menu = item.menu, window = QPointer<UiWindow>(window)] {
                    if (!window) return;
                    // The menu is anchored to the button's rectangle in window coordinates, worked
                    // out at the tap.
                    const QRect anchor(button->mapTo(window, QPoint(0, 0)), button->size());
                    window->showMenu(menu, anchor);
                });
        } else if (item.action) {
            button->addTouchUpInside(item.action);
        }
        return button;
    }

    UiNavigation& _navigation;
    std::vector<QWidget*> _parts;
    UiLabel* _title = nullptr;
};

UiNavigation::UiNavigation(UiScreen* root) {
    if (root) {
        root->setParentScreen(this);
        _stack.emplace_back(root);
    }
}

void UiNavigation::setPrefersLargeTitles(bool on) {
    _largeTitles = on;
    refreshBar();
}

std::vector<UiScreen*> UiNavigation::screens() const {
    std::vector<UiScreen*> list;
    for (const QPointer<UiScreen>& s : _stack) {
        // A screen destroyed elsewhere leaves a null pointer behind, so this list can be shorter
        // than _stack.
        if (s) list.push_back(s);
    }
    return list;
}

UiScreen* UiNavigation::topScreen() const {
    const std::vector<UiScreen*> list = screens();
    return list.empty() ? nullptr : list.back();
}

QWidget* UiNavigation::navigationBar() const {
    return _bar;
}

std::vector<UiScreen*> UiNavigation::visibleChildren() const {
    UiScreen* top = topScreen();
    return top ? std::vector<UiScreen*>{top} : std::vector<UiScreen*>{};
}

QWidget* UiNavigation::loadView() {
    auto* root = new UiView;
    root->setBackgroundColour(UiSystemBackground());
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Still without parts here; viewDidLoad() fills it through showTop().
    _bar = new UiNavigationBar(*this);
    column->addWidget(_bar);
    _content = new QWidget(root);
    _pages = new QStackedLayout(_content);
    // The stretch gives the pages all the height the fixed bar leaves.
    column->addWidget(_content, 1);
    return root;
}

void UiNavigation::viewDidLoad() {
    showTop();
}

void UiNavigation::showTop() {
    // Before the view is loaded a push or pop only changes the stack; viewDidLoad() then shows
    // whatever is on top.
    if (!isViewLoaded()) return;
    UiScreen* top = topScreen();
    if (!top) return;
    QWidget* page = top->view();
    // Adding a page makes _content its parent, so a screen uncovered by a pop is switched to and
    // not added twice.
    if (page->parentWidget() != _content) _pages->addWidget(page);
    _pages->setCurrentWidget(page);
    refreshBar();
    // The tab bar around the stack hides for a top screen that asks it to
    if (UiScreen* parent = parentScreen()) parent->childItemChanged(this);
}

void UiNavigation::refreshBar() {
    // There is no bar until loadView() has run, so the title preference can be set earlier.
    if (_bar) _bar->rebuild();
}

void UiNavigation::childItemChanged(UiScreen* child) {
    if (child == topScreen()) refreshBar();
}

void UiNavigation::push(UiScreen* screen, bool) {
    if (!screen) return;
    UiScreen* below = topScreen();
    screen->setParentScreen(this);
    _stack.emplace_back(screen);
    // Loads the new view before the screen below is told that it disappears.
    if (isViewLoaded()) screen->view();
    if (isAppearing()) {
        if (below) below->setAppearing(false);
    }
    showTop();
    if (isAppearing()) screen->setAppearing(true);
}

void UiNavigation::pop(bool) {
    const std::vector<UiScreen*> list = screens();
    // The root is never popped.
    if (list.size() < 2) return;
    UiScreen* gone = list.back();
    UiScreen* below = list[list.size() - 2];
    if (isAppearing()) gone->setAppearing(false);
    // The stack must shrink first, since showTop() asks it for the top screen.
    _stack.pop_back();
    showTop();
    if (isAppearing()) below->setAppearing(true);
    gone->setParentScreen(nullptr);
    // Deferred, because the pop may come from a handler of the very screen that is leaving.
    gone->deleteLater();
}

void UiNavigation::popToRoot(bool) {
    // Only the top screen disappears; those between it and the root were covered already.
    const std::vector<UiScreen*> list = screens();
    if (list.size() < 2) return;
    if (isAppearing()) list.back()->setAppearing(false);
    // The copied list still holds the removed screens. From a root with three screens above it,
    // the last one disappears, the root appears, and all three are detached and deleted later.
    _stack.resize(1);
    showTop();
    if (isAppearing()) list.front()->setAppearing(true);
    for (std::size_t i = 1; i < list.size(); ++i) {
        list[i]->setParentScreen(nullptr);
        list[i]->deleteLater();
    }
}
