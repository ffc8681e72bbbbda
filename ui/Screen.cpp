/*
 * Screens are linked in two ways: _parent leads up through the containers, while _presented and
 * _presenting are read from the outermost screen of such a tree. Questions about the window or a
 * presentation therefore climb to context() first. Appearance travels the other way, from a screen
 * down through its visible children, with _appearing dropping repeated calls. Presenting sets the
 * links before any screen is told it appears, and dismissing works back down the chain of links.
 */
#include "ui/Screen.h"

#include "ui/Colours.h"
#include "ui/Navigation.h"
#include "ui/Tabs.h"
#include "ui/View.h"
#include "ui/Window.h"

// ---- UiNavigationItem ----

// A setter that changes nothing tells no one: screens set their items again on every refresh,
// and each change rebuilds the bar.

void UiNavigationItem::setTitle(const std::string& title) {
    if (title == _title) return;
    _title = title;
    changed();
}

// Items hold actions, which cannot be compared: only none for none is no change.
void UiNavigationItem::setLeftItems(std::vector<UiBarItem> items) {
    if (items.empty() && _left.empty()) return;
    _left = std::move(items);
    changed();
}

void UiNavigationItem::setRightItems(std::vector<UiBarItem> items) {
    if (items.empty() && _right.empty()) return;
    _right = std::move(items);
    changed();
}

void UiNavigationItem::setDefaultBackground(bool on) {
    if (on == _defaultBackground) return;
    _defaultBackground = on;
    changed();
}

void UiNavigationItem::setLeftItemsSupplementBackButton(bool on) {
    if (on == _supplement) return;
    _supplement = on;
    changed();
}

void UiNavigationItem::changed() {
    // Without a listener the call must be skipped, since calling an empty std::function throws.
    if (_changed) _changed();
}

// ---- UiScreen ----

UiScreen::UiScreen() {
    _navigationItem.setChanged([this] {
        // The parent is looked up at each change, so moving to another container needs no new
        // callback, and a screen in none tells no one.
        if (_parent) _parent->childItemChanged(this);
    });
}

UiScreen::~UiScreen() {
    _navigationItem.setChanged(nullptr);
    // A view still shown somewhere goes with its screen.
    if (_view) UiDiscard(_view);
}

QWidget* UiScreen::view() {
    // While loadView runs, a nested call returns null instead of loading again; viewDidLoad can
    // already use the finished view.
    if (!_view && !_loading) {
        _loading = true;
        _view = loadView();
        _loading = false;
        viewDidLoad();
    }
    return _view;
}

QWidget* UiScreen::loadView() {
    auto* plain = new UiView;
    plain->setBackgroundColour(UiSystemBackground());
    return plain;
}

void UiScreen::setTitle(const std::string& title) {
    _title = title;
    _navigationItem.setTitle(title);
}

UiNavigation* UiScreen::navigationController() const {
    // The search starts above this screen, so a stack nested in another gets the outer one, not
    // itself.
    for (UiScreen* s = _parent; s; s = s->_parent) {
        if (auto* navigation = qobject_cast<UiNavigation*>(s)) return navigation;
    }
    return nullptr;
}

UiTabs* UiScreen::tabBarController() const {
    for (UiScreen* s = _parent; s; s = s->_parent) {
        if (auto* tabs = qobject_cast<UiTabs*>(s)) return tabs;
    }
    return nullptr;
}

UiScreen* UiScreen::context() {
    UiScreen* s = this;
    while (s->_parent)
        s = s->_parent;
    return s;
}

const UiScreen* UiScreen::context() const {
    const UiScreen* s = this;
    while (s->_parent)
        s = s->_parent;
    return s;
}

UiWindow* UiScreen::window() const {
    const UiScreen* root = context();
    // A presented screen has no window of its own to name, so the question passes from presenter
    // to presenter until one is a window's root.
    if (root->_presenting) return root->_presenting->window();
    return root->_rootOf;
}

UiScreen* UiScreen::presentedScreen() const {
    return context()->_presented;
}

UiScreen* UiScreen::presentingScreen() const {
    return context()->_presenting;
}

void UiScreen::setParentScreen(UiScreen* parent) {
    _parent = parent;
    setParent(parent);
}

void UiScreen::setRootOf(UiWindow* window) {
    _rootOf = window;
}

void UiScreen::setAppearing(bool appearing) {
    if (_appearing == appearing) return;
    // Set before the hooks run, so a nested call with the same value ends at the check above.
    _appearing = appearing;
    if (appearing) {
        // Loads the view if need be, so viewDidLoad comes before the first viewWillAppear.
        view();
        viewWillAppear();
    } else {
        viewWillDisappear();
    }
    // The call may have changed the children (a push from will-appear): ask afterwards.
    for (UiScreen* child : visibleChildren()) {
        if (child) child->setAppearing(appearing);
    }
}

void UiScreen::present(UiScreen* screen, bool animated, std::function<void()> completion) {
    if (!screen) return;
    UiScreen* root = context();
    UiWindow* host = window();
    if (!host || root->_presented) {
        // Refused, as the phone refuses it: nothing shows.
        screen->deleteLater();
        return;
    }
    root->_presented = screen;
    screen->_presenting = root;
    // Only the QObject parent is set, for ownership; _parent stays as it was, so a screen outside
    // any container remains its own context.
    screen->setParent(root);
    const bool covers = screen->_modalStyle == UiModalStyle::FullScreen;
    if (covers) root->setAppearing(false);
    host->showPresentation(screen, animated);
    screen->setAppearing(true);
    if (completion) completion();
}

void UiScreen::dismiss(bool animated, std::function<void()> completion) {
    UiScreen* root = context();
    UiScreen* target = root->_presented ? root->_presented.data() : nullptr;
    // If A presents B and B presents C, dismissing from A takes C and then B, from B only C, and
    // from C itself.
    if (!target && root->_presenting) target = root;
    if (!target) {
        if (completion) completion();
        return;
    }
    // Everything presented above the target goes with it, the top-most first.
    std::vector<UiScreen*> chain;
    for (UiScreen* s = target; s; s = s->_presented)
        chain.push_back(s);
    // Looked up before the loop cuts the links that lead to the window.
    UiWindow* host = window();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        UiScreen* gone = *it;
        UiScreen* presenter = gone->_presenting;
        gone->setAppearing(false);
        if (host) host->hidePresentation(gone, animated);
        if (presenter) {
            // Cleared before the presenter reappears, so its viewWillAppear can present again
            // without being refused.
            presenter->_presented = nullptr;
            if (gone->_modalStyle == UiModalStyle::FullScreen && presenter->window())
                presenter->setAppearing(true);
        }
        gone->_presenting = nullptr;
        gone->deleteLater();
    }
    if (completion) completion();
}
