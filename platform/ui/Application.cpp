/*
 * Runs the app: it creates the Qt application, has the delegate made, passes on activation changes
 * and the coming quit, and tears everything down in order. Two globals let other code reach the
 * running application and the delegate, through which UiAppWindow() finds the window.
 */
#include "platform/ui/Application.h"

#include "platform/Notifications.h"

#include <QApplication>
#include <utility>

namespace {

UiApplication* Running = nullptr;
UiApplicationDelegate* Installed = nullptr;

} // namespace

UiApplicationDelegate::~UiApplicationDelegate() {
    // A delegate that has already been replaced leaves its successor installed.
    if (Installed == this) Installed = nullptr;
}

void UiApplicationDelegate::setWindow(std::unique_ptr<UiWindow> window) {
    _window = std::move(window);
}

UiApplication* UiApplication::Shared() {
    return Running;
}

int UiApplicationMain(int& argc, char** argv,
                      const std::function<std::unique_ptr<UiApplicationDelegate>()>& makeDelegate) {
    QApplication qt(argc, argv);
    UiApplication application;
    std::unique_ptr<UiApplicationDelegate> delegate = makeDelegate();
    application._delegate = delegate.get();
    Running = &application;
    Installed = delegate.get();
    QObject::connect(&qt, &QGuiApplication::applicationStateChanged, delegate.get(),
                     [active = true](Qt::ApplicationState state) mutable {
                         const bool now = state == Qt::ApplicationActive;
                         // The state starts as active, so a first activation posts nothing. Going
                         // from inactive to hidden posts nothing either, as both count as not
                         // active.
                         if (now == std::exchange(active, now)) return;
                         Notifications::post(now ? UiApplicationDidBecomeActive
                                                 : UiApplicationWillResignActive);
                     });
    QObject::connect(&qt, &QCoreApplication::aboutToQuit, delegate.get(),
                     [&application, d = delegate.get()] { d->willTerminate(application); });
    // Stays 1 when the delegate refuses the launch; the event loop is then never entered.
    int code = 1;
    if (delegate->didFinishLaunchingWithOptions(application)) code = QApplication::exec();
    // The window and its screens go while the application still exists.
    delegate.reset();
    Running = nullptr;
    Installed = nullptr;
    return code;
}

UiApplicationDelegate* UiAppDelegate() {
    return Installed;
}

void UiSetAppDelegate(UiApplicationDelegate* delegate) {
    Installed = delegate;
}

UiWindow* UiAppWindow() {
    UiApplicationDelegate* delegate = UiAppDelegate();
    return delegate ? delegate->window() : nullptr;
}
