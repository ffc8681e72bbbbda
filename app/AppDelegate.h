#pragma once
// The application delegate: at launch it sets the status line, makes the window in the colours
// of the Info dictionary and builds the tabs, each in a navigation stack with large titles. While
// the app runs it asks for a gateway's key whenever the gateway refuses it, and builds the window
// anew in the desktop's colours and text size when the desktop changes them (on the same tab);
// when the app ends it stops a search and closes the connection. It never connects by itself.

#include "platform/Notifications.h"
#include "ui/Application.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One tab: its root screen (the tab's stack takes it), its title (an English source text) and
// its system symbol.
struct AppTab {
    UiScreen* screen;
    std::string title;
    std::string symbol;
};

// Tells the user that the gateways could not be saved, and why (Fleet::saveFailure), in an alert
// on the top-most screen; nothing when the last save succeeded.
void AppTellNotSaved();

// The app's tabs, in their order: Home (0), Vehicles (1) and Gateways (2).
std::vector<AppTab> AppTabs();

class AppDelegate final : public UiApplicationDelegate {
    Q_OBJECT

public:
    // The delegate builds the tabs that `tabs` makes.
    explicit AppDelegate(std::function<std::vector<AppTab>()> tabs = AppTabs);
    ~AppDelegate() override;

    bool didFinishLaunchingWithOptions(UiApplication& application) override;
    void willTerminate(UiApplication& application) override;

    // Asks for the current gateway's key; waits while an alert is on screen.
    void askKey();

private:
    // The window's colours and its tabs, in the appearance and text size in force; the tab at
    // `selected` is shown.
    void build(int selected);

    std::function<std::vector<AppTab>()> _tabs;
    std::optional<Notifications::Token> _authFailed;
    std::optional<Notifications::Token> _notSaved;
    std::optional<Notifications::Token> _active;  // the app became active again
    std::optional<Notifications::Token> _restyle; // the desktop's colours or text size changed
};
