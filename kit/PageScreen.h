#pragma once
// The base of every page screen: one scrolling column of cards and texts that a subclass fills.
// The column is made anew each time the screen is about to appear and on every GatewayChanged
// while it is visible (never while another screen covers it).

#include "platform/Notifications.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Stack.h"

#include <QPointer>
#include <optional>

class PageScreen : public UiScreen {
public:
    PageScreen();
    ~PageScreen() override;

    // ---- The screen model ----
    // Adds the page's views to the new column, top to bottom.
    virtual void fill(UiStack*) {}
    virtual void appear() {}
    virtual void disappear() {}
    // Replaces the column with a new one and fills it; nothing before the view is loaded. A
    // subclass that overrides it calls this one.
    virtual void refresh();

    // For tests: the scroll view and the column in it.
    UiScrollView* scroll() const { return _scroll; }
    UiStack* column() const { return _column; }

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    QPointer<UiScrollView> _scroll;
    QPointer<UiStack> _column;
    std::optional<Notifications::Token> _observer;
};
