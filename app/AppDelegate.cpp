#include "app/AppDelegate.h"

#include "app/AppColour.h"
#include "app/FirstFrame.h"
#include "app/Start.h"
#include "fleet/Fleet.h"
#include "kit/Dialogs.h"
#include "kit/Parts.h"
#include "link/Gateway.h"
#include "protocol/Protocol.h"
#include "screens/GatewaysScreen.h"
#include "screens/HomeScreen.h"
#include "screens/KeyPrompt.h"
#include "screens/VehiclesScreen.h"
#include "texts/After.h"
#include "texts/Text.h"
#include "ui/Application.h"
#include "ui/Bundle.h"
#include "ui/Colours.h"
#include "ui/Desktop.h"
#include "ui/Navigation.h"
#include "ui/Tabs.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QPointer>

namespace {

// How long quitting waits for the link to the gateway to close.
constexpr int QuitCloseMilliseconds = 1500;

} // namespace

std::vector<AppTab> AppTabs() {
    return {{new HomeScreen, KitNoop("Home"), "house.fill"},
            {new VehiclesScreen, KitNoop("Vehicles"), "bicycle"},
            {new GatewaysScreen, KitNoop("Gateways"), PartsGateway}};
}

AppDelegate::AppDelegate(std::function<std::vector<AppTab>()> tabs) : _tabs(std::move(tabs)) {}

AppDelegate::~AppDelegate() {
    if (_authFailed) Notifications::remove(*_authFailed);
    if (_notSaved) Notifications::remove(*_notSaved);
    if (_active) Notifications::remove(*_active);
    if (_restyle) Notifications::remove(*_restyle);
}

void AppTellNotSaved() {
    const std::optional<KeyValueFailure> failure = Fleet::saveFailure();
    if (!failure || !KitTop()) return;
    const std::string reason = *failure == KeyValueFailure::DiskFull
                                   ? KitText("the disk is full")
                                   : KitText("their file cannot be written");
    KitAlert(KitTop(), KitText("Not saved"),
             KitFormat(KitText("Your gateways could not be saved: %@. The app tries again with "
                               "your next change; until then, what you changed lasts only while "
                               "the app runs."),
                       {reason}));
}

bool AppDelegate::didFinishLaunchingWithOptions(UiApplication&) {
    // 1. Every refused key asks for the key.
    _authFailed = Notifications::observe(GatewayAuthFailed, [self = QPointer<AppDelegate>(this)] {
        if (self) self->askKey();
    });

    // 1b. A save of the gateways that fails is told at once.
    _notSaved = Notifications::observe(FleetNotSaved, [] { AppTellNotSaved(); });

    // 1c. A gateway looked for after a lost link is looked for at once when the user is back.
    _active = Notifications::observe(UiApplicationDidBecomeActive, [] { Gateway::appActive(); });

    // 2. The status line, without telling anyone.
    Gateway::setStatus(KitText("Disconnected"));

    // 3-5. The window, its colours and its tabs. The desktop matches the window to its launcher
    // entry (its icon and name) by this name, which a Wayland window carries from its first show.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kerbsentinel.Kerbsentinel"));
    auto window = std::make_unique<UiWindow>();
    window->setWindowTitle(QStringLiteral("Kerbsentinel"));
    if (const auto& logo = UiBundleDrawing("logo")) window->setWindowIcon(UiDrawingIcon(*logo));
    window->fitToScreen();
    UiWindow* shown = window.get();
    setWindow(std::move(window));
    build(0);
    // 8. Built anew, on the tab shown, when the desktop's colours or text size change.
    _restyle = Notifications::observe(UiDesktopStyleChanged, [self = QPointer<AppDelegate>(this)] {
        if (!self || !self->window()) return;
        auto* tabs = qobject_cast<UiTabs*>(self->window()->rootScreen());
        self->build(tabs ? tabs->selectedIndex() : 0);
    });
    shown->makeKeyAndVisible();
    AppExitOnFirstFrame(shown);

    // Once, when keys cannot be kept beyond this run.
    if (AppKeyringMissing()) {
        KitAfter(
            [] {
                KitAlert(KitTop(), KitText("Keys are kept for this run only"),
                         KitText("The system keyring cannot be reached, so the keys of your "
                                 "gateways are not stored anywhere. Type them again next time."));
            },
            0.5);
    }
    // What was found wrong at start-up, once.
    for (const AppNote& note : AppStartNotes())
        KitAfter([note] { KitAlert(KitTop(), note.title, note.message); }, 0.5);
    return true;
}

void AppDelegate::build(int selected) {
    UiWindow* shown = window();
    // The Info dictionary's colours, else the system's.
    const QColor background = AppColorFromInfo(QStringLiteral("AppBackground"));
    shown->setBackgroundColour(background.isValid() ? background : UiSystemBackground());
    if (const QColor tint = AppColorFromInfo(QStringLiteral("AppTint")); tint.isValid())
        shown->setTintColour(tint);
    // 6. One navigation stack with large titles per tab, tagged with its index.
    std::vector<UiScreen*> stacks;
    int index = 0;
    for (const AppTab& tab : _tabs ? _tabs() : std::vector<AppTab>{}) {
        auto* stack = new UiNavigation(tab.screen);
        stack->setPrefersLargeTitles(true);
        stack->setTabBarItem({KitText(tab.title), tab.symbol, index++});
        stacks.push_back(stack);
    }
    // 7. The tab bar becomes the window's root.
    auto* tabs = new UiTabs;
    tabs->setScreens(stacks);
    if (selected > 0 && selected < static_cast<int>(stacks.size()))
        tabs->setSelectedIndex(selected);
    shown->setRootScreen(tabs);
}

void AppDelegate::willTerminate(UiApplication&) {
    Gateway::stopFind();
    Gateway::disconnect();
    // The system's Bluetooth stack keeps a link open after the app that asked for it is gone:
    // the close goes through before the app does, within a bound a silent stack cannot hold up.
    const QDeadlineTimer deadline(QuitCloseMilliseconds);
    while (Gateway::peripheral() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void AppDelegate::askKey() {
    // An alert on screen first: ask again every 0.5 s until it is gone, so prompts never stack.
    if (UiScreen* top = KitTop(); top && top->isAlert()) {
        KitAfter(
            [self = QPointer<AppDelegate>(this)] {
                if (self) self->askKey();
            },
            0.5);
        return;
    }
    const std::string name = Fleet::name(Fleet::current());
    PartsAskKey(KitTop(), KitText("Authentication Required"),
                KitFormat(KitText("%@ refused the key this phone has for it. Enter that "
                                  "gateway's key."),
                          {name}),
                KitText("Enter Key"), "", KitText("Connect"), [](const std::string& key) {
                    Gateway::setKey(key);
                    Gateway::connect();
                });
}
