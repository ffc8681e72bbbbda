#pragma once
// The application and its delegate, as a phone runs an app: UiApplicationMain makes the
// application, makes the delegate, tells it the app has launched, runs the event loop and tells
// it when the app is about to end, however it ends: its window closed, told to quit, or ended by
// SIGTERM or SIGINT. Other code reaches the app's window through the delegate.

#include "ui/Window.h"

#include <QObject>
#include <functional>
#include <memory>

class UiApplication;

// Posted (through Notifications) when the app is about to stop being the active one, and when it
// has become active again.
inline constexpr const char* UiApplicationWillResignActive = "UiApplicationWillResignActive";
inline constexpr const char* UiApplicationDidBecomeActive = "UiApplicationDidBecomeActive";

class UiApplicationDelegate : public QObject {
    Q_OBJECT

public:
    ~UiApplicationDelegate() override;

    // The launch; returns false when the app cannot run.
    virtual bool didFinishLaunchingWithOptions(UiApplication& application) = 0;
    // The app is about to end.
    virtual void willTerminate(UiApplication&) {}

    // The app's window, held strongly; none until set.
    UiWindow* window() const { return _window.get(); }
    void setWindow(std::unique_ptr<UiWindow> window);

private:
    std::unique_ptr<UiWindow> _window;
};

class UiApplication {
public:
    // The running application, or none.
    static UiApplication* Shared();
    UiApplicationDelegate* delegate() const { return _delegate; }

private:
    friend int UiApplicationMain(int&, char**,
                                 const std::function<std::unique_ptr<UiApplicationDelegate>()>&);
    UiApplicationDelegate* _delegate = nullptr;
};

// Runs the app with the delegate that `makeDelegate` makes once the application exists; returns
// the event loop's exit code (1 when the launch fails). When it makes none, the app does not run
// (another copy of it does, say) and the code is 0.
int UiApplicationMain(int& argc, char** argv,
                      const std::function<std::unique_ptr<UiApplicationDelegate>()>& makeDelegate);

// Runs the event loop until the app quits (its last window closes, it is told to quit, or
// SIGTERM or SIGINT arrives), then tells the delegate the app is about to end. Returns the
// loop's exit code.
int UiRun(UiApplication& application, UiApplicationDelegate& delegate);

// From now on SIGTERM and SIGINT make the event loop quit, as closing the window does; a second
// one while the app is ending ends it at once.
void UiQuitOnTerminationSignals();

// The delegate of the app: the running application's, or one a test installed.
UiApplicationDelegate* UiAppDelegate();
// Test only: installs a delegate in place of a running application's (none to remove it).
void UiSetAppDelegate(UiApplicationDelegate* delegate);
// The delegate's window, or none.
UiWindow* UiAppWindow();
