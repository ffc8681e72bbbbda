#pragma once
// The base of every page screen: one scrolling column of cards and texts that a subclass fills.
// The column is filled anew each time the screen is about to appear and on every GatewayChanged
// while it is visible (never while another screen covers it). Blocks that keep their shape stay
// on show, showing the new texts, as a table keeps the cells of rows that keep theirs.

#include "platform/Notifications.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"
#include "ui/Stack.h"

#include <QPointer>
#include <optional>

class PageScreen : public UiScreen {
    Q_OBJECT

public:
    PageScreen();
    ~PageScreen() override;

    // ---- The screen model ----
    // Adds the page's views to a new column, top to bottom. Those that have the shape of the
    // block shown in their place hand it what they show and are freed; the others take the place.
    // So an action never holds a view made here: the one on show may run it instead.
    virtual void fill(UiStack*) {}
    virtual void appear() {}
    virtual void disappear() {}
    // Fills a new column and shows it, keeping the blocks on show that keep their shape; nothing
    // before the view is loaded. A subclass that overrides it calls this one.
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
    // Shows the blocks of the freshly filled column in the column on show, and frees it.
    void keep(UiStack* fresh);

    QPointer<UiScrollView> _scroll;
    QPointer<UiStack> _column;
    std::optional<Notifications::Token> _observer;
};
