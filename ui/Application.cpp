#include "ui/Application.h"

#include "platform/Notifications.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

UiApplication* Running = nullptr;
UiApplicationDelegate* Installed = nullptr;

// A signal handler may do almost nothing: it writes one byte, and the event loop reads it.
int SignalSockets[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(SignalSockets[1], &byte, 1);
}

} // namespace

void UiQuitOnTerminationSignals() {
    static QSocketNotifier* notifier = nullptr;
    if (!notifier) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalSockets) != 0) return;
        notifier = new QSocketNotifier(SignalSockets[0], QSocketNotifier::Read,
                                       QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, [] {
            char byte = 0;
            [[maybe_unused]] const ssize_t read = ::read(SignalSockets[0], &byte, 1);
            QCoreApplication::quit();
        });
    }
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // The handler is used once: a second signal finds the default and ends the process.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int UiRun(UiApplication& application, UiApplicationDelegate& delegate) {
    UiQuitOnTerminationSignals();
    const QMetaObject::Connection told =
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &delegate,
                         [&application, &delegate] { delegate.willTerminate(application); });
    const int code = QApplication::exec();
    QObject::disconnect(told);
    // Views discarded in the last turn of the loop wait for it to delete them: free them now,
    // while the window they came from is still there
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}

UiApplicationDelegate::~UiApplicationDelegate() {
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
    std::thread fontConfiguration = UiReadFontConfiguration();
    QApplication qt(argc, argv);
    UiApplication application;
    // The delegate is made (the app's stores, texts and platform installed) while the font
    // configuration is still being read: none of it measures text.
    std::unique_ptr<UiApplicationDelegate> delegate = makeDelegate();
    if (fontConfiguration.joinable()) fontConfiguration.join();
    if (!delegate) return 0;
    application._delegate = delegate.get();
    Running = &application;
    Installed = delegate.get();
    QObject::connect(&qt, &QGuiApplication::applicationStateChanged, delegate.get(),
                     [active = true](Qt::ApplicationState state) mutable {
                         const bool now = state == Qt::ApplicationActive;
                         if (now == std::exchange(active, now)) return;
                         Notifications::post(now ? UiApplicationDidBecomeActive
                                                 : UiApplicationWillResignActive);
                     });
    int code = 1;
    if (delegate->didFinishLaunchingWithOptions(application)) code = UiRun(application, *delegate);
    // The window and its screens go while the application still exists, and so do the views
    // they discarded on their way out.
    delegate.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
