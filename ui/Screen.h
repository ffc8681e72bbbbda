#pragma once
// The screen: what a phone calls a view controller. It owns one view, made once on first use;
// it has a title, a navigation item (its title and bar buttons in a navigation bar) and a tab
// item; containers (navigation stacks, tab bars) hold screens; any screen in a window can
// present another over the whole window (alerts, sheets). A screen is told when it is about to
// appear and about to disappear as it is pushed, popped, covered, uncovered and as tabs switch.
//
// Ownership: a container owns its screens, a presenting screen the one it presents, a window its
// root screen. Screens and their views are freed later, never from inside one of their own
// handlers, so an action may rebuild or close the screen it belongs to.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class UiNavigation;
class UiTabs;
class UiWindow;

// One entry of a bar button's menu.
struct UiMenuEntry {
    std::string title;
    bool chosen = false; // shown with a checkmark
    std::function<void()> action;
    // The part of the title shortened (in its middle) first when the entry is wider than the
    // window allows, so that what tells entries apart stays whole; none: the title's middle.
    std::string elidable;
};

// A navigation bar button: a title or a symbol, or a view of the caller's making.
struct UiBarItem {
    std::string title;
    std::string symbol;
    QColor tint;                    // none: the window's tint
    std::string accessibilityLabel; // none: the title
    bool prominent = false;         // a bold title, as a sheet's Done; the return key's
    bool cancels = false;           // the escape key's, as a sheet's Cancel
    bool enabled = true;
    std::function<void()> action;
    std::vector<UiMenuEntry> menu;        // when not empty, a tap opens the menu instead
    std::function<QWidget*()> customView; // makes the view the bar shows instead of a button
};

class UiNavigationItem {
public:
    const std::string& title() const { return _title; }
    void setTitle(const std::string& title);

    // Left items follow the back button when leftItemsSupplementBackButton is on, and replace it
    // otherwise. Right items are listed from the trailing edge inwards.
    const std::vector<UiBarItem>& leftItems() const { return _left; }
    void setLeftItems(std::vector<UiBarItem> items);
    void setLeftItem(UiBarItem item) { setLeftItems({std::move(item)}); }
    const std::vector<UiBarItem>& rightItems() const { return _right; }
    void setRightItems(std::vector<UiBarItem> items);
    void setRightItem(UiBarItem item) { setRightItems({std::move(item)}); }
    bool leftItemsSupplementBackButton() const { return _supplement; }
    void setLeftItemsSupplementBackButton(bool on);

    // The bar on the platform's default bar material instead of the screen's own background,
    // as a screen on black keeps its bar readable.
    bool defaultBackground() const { return _defaultBackground; }
    void setDefaultBackground(bool on);

    // Told of every change (the navigation stack redraws its bar).
    void setChanged(std::function<void()> changed) { _changed = std::move(changed); }

private:
    void changed();

    std::string _title;
    std::vector<UiBarItem> _left;
    std::vector<UiBarItem> _right;
    bool _supplement = false;
    bool _defaultBackground = false;
    std::function<void()> _changed;
};

struct UiTabItem {
    std::string title;
    std::string symbol;
    int tag = 0;
};

enum class UiModalStyle {
    PageSheet,  // a card rising from the bottom over a dimmed screen
    FullScreen, // covers the whole window; the screen under it disappears
    Alert,      // centred, over a dimmed screen
    ActionSheet // at the bottom, over a dimmed screen
};

enum class UiSheetDetent { Large, Medium };

class UiScreen : public QObject {
    Q_OBJECT

public:
    UiScreen();
    ~UiScreen() override;
    UiScreen(const UiScreen&) = delete;
    UiScreen& operator=(const UiScreen&) = delete;

    // ---- The view ----
    // The screen's view, made (loadView, then viewDidLoad) on the first call.
    QWidget* view();
    bool isViewLoaded() const { return !_view.isNull(); }

    // ---- Titles ----
    const std::string& title() const { return _title; }
    // Sets the title and the navigation item's title.
    void setTitle(const std::string& title);
    UiNavigationItem& navigationItem() { return _navigationItem; }
    UiTabItem& tabBarItem() { return _tabBarItem; }
    void setTabBarItem(UiTabItem item) { _tabBarItem = std::move(item); }
    // Pushed on a navigation stack in a tab bar, the screen hides the tab bar while it is on top
    // (a camera, a photo shown whole).
    bool hidesBottomBarWhenPushed() const { return _hidesBottomBar; }
    void setHidesBottomBarWhenPushed(bool hides) { _hidesBottomBar = hides; }

    // ---- Where it is ----
    UiScreen* parentScreen() const { return _parent; }
    // The nearest navigation stack or tab bar holding this screen, or none.
    UiNavigation* navigationController() const;
    UiTabs* tabBarController() const;
    // The window showing it, or none.
    UiWindow* window() const;
    // True between its will-appear and its will-disappear.
    bool isAppearing() const { return _appearing; }

    // ---- Presenting ----
    // The screen presented over this one's context (its outermost container), or none.
    UiScreen* presentedScreen() const;
    // The screen that presented this one's context, or none.
    UiScreen* presentingScreen() const;
    UiModalStyle modalPresentationStyle() const { return _modalStyle; }
    void setModalPresentationStyle(UiModalStyle style) { _modalStyle = style; }
    UiSheetDetent sheetDetent() const { return _detent; }
    void setSheetDetent(UiSheetDetent detent) { _detent = detent; }
    // Presents the screen over the whole window, taking ownership. Refused (the screen is freed,
    // nothing is shown, the completion does not run) when this screen is not in a window or its
    // context already presents one.
    void present(UiScreen* screen, bool animated = true, std::function<void()> completion = {});
    // Dismisses what this screen's context presents or, when it presents nothing, the context
    // itself when it was presented; then runs the completion.
    void dismiss(bool animated = true, std::function<void()> completion = {});
    // True for alerts and action sheets.
    virtual bool isAlert() const { return false; }
    // A tap on the dimmed window around the presented screen.
    virtual void tappedOutside() {}

    // ---- For containers and the window ----
    // Tells the screen and its visible children that they are about to appear or disappear.
    void setAppearing(bool appearing);
    void setParentScreen(UiScreen* parent);
    // Set by a window on its root screen.
    void setRootOf(UiWindow* window);
    // Called by a child when its navigation item changed.
    virtual void childItemChanged(UiScreen*) {}

protected:
    // Makes the view; the default is a plain view in the system background colour.
    virtual QWidget* loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear() {}
    virtual void viewWillDisappear() {}
    // The children that appear and disappear with this screen.
    virtual std::vector<UiScreen*> visibleChildren() const { return {}; }

private:
    UiScreen* context();
    const UiScreen* context() const;

    QPointer<QWidget> _view;
    std::string _title;
    UiNavigationItem _navigationItem;
    UiTabItem _tabBarItem;
    UiScreen* _parent = nullptr;
    QPointer<UiScreen> _presented;
    QPointer<UiScreen> _presenting;
    QPointer<UiWindow> _rootOf;
    UiModalStyle _modalStyle = UiModalStyle::PageSheet;
    UiSheetDetent _detent = UiSheetDetent::Large;
    bool _appearing = false;
    bool _loading = false;
    bool _hidesBottomBar = false;
};
