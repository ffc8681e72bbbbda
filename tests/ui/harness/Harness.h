#pragma once
// A phone for screen tests, offscreen: a virtual clock (the phone's local time starts each test
// on Tuesday 08:00 and runs with it), in-memory stores, a recording device and an app window;
// and a user's hands and eyes: read a screen's visible texts in order, tap a control by its
// text or accessibility label, answer the top alert or sheet by a button's title, type into a
// prompt. Steps settle the event loop (layouts, frees) but never let time pass: time moves only
// with advance().
//
// The eyes, the hands (but drag, which moves the harness's clock) and the keyboard work on the
// installed app's window, whoever installed it: they are static, and also drive a running app on
// its own main queue (the tour does, with no harness made). The harness needs no GoogleTest.

#include "fakes/FakeDevice.h"
#include "fakes/FakeKeyValueStore.h"
#include "fakes/FakeSecureStore.h"
#include "fakes/ManualQueue.h"
#include "ui/Alert.h"
#include "ui/Application.h"
#include "ui/Navigation.h"
#include "ui/Tabs.h"

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class QAnimationDriver;

class UiHarness {
public:
    // Installs an app delegate whose window (390 × 844, shown offscreen) has no screens yet.
    UiHarness();
    // Frees the window and its screens and forgets the connection, the store and observers.
    ~UiHarness();
    UiHarness(const UiHarness&) = delete;
    UiHarness& operator=(const UiHarness&) = delete;

    // ---- The phone ----
    ManualQueue queue;
    FakeDevice device;
    FakeKeyValueStore defaults;
    FakeSecureStore keys;

    // The app's window (the installed delegate's).
    static UiWindow& window();
    // Shows the screens, each in a navigation stack with large titles, in a tab bar.
    UiTabs* showTabs(const std::vector<UiScreen*>& roots);
    // Shows the screen in a navigation stack, the only tab.
    UiNavigation* show(UiScreen* root);

    // Runs what the event loop has pending (layouts, frees), without moving the clock.
    static void settle();
    // Moves the virtual clock, and Qt's animations (the drag scroller's among them) with it, then
    // settles.
    void advance(double seconds);

    // ---- Eyes ----
    // The visible texts inside the view, in reading order: labels, button titles, segment
    // titles, field texts (or placeholders) and the labels of controls drawn without labels.
    static std::vector<std::string> texts(QWidget* view);
    // The texts of the screen's view.
    static std::vector<std::string> texts(UiScreen* screen);
    // The title its navigation bar shows for the stack's top screen.
    static std::string barTitle(UiNavigation* navigation);
    // The first visible widget in the view showing the text or labelled with it, or none.
    static QWidget* find(QWidget* view, const std::string& textOrLabel);
    // The widgets inside the view (the view itself not) that are a T, in the order findChildren
    // gives, and the first of them or none.
    template <class T>
    static std::vector<T*> all(QWidget* view) {
        static_assert(QtPrivate::HasQ_OBJECT_Macro<T>::Value, "T has a meta-object of its own");
        const QList<T*> found = view->findChildren<T*>();
        return {found.begin(), found.end()};
    }
    template <class T>
    static T* first(QWidget* view) {
        const std::vector<T*> found = all<T>(view);
        return found.empty() ? nullptr : found.front();
    }

    // ---- Hands ----
    // Taps (presses and lifts inside) the control showing the text or labelled with it, in the
    // top-most layer of the window (or within `view`). False when there is none.
    static bool tap(const std::string& textOrLabel, QWidget* view = nullptr);
    // Presses, moves and lifts on a widget at a point of its own.
    static void press(QWidget* widget, QPoint at);
    static void release(QWidget* widget, QPoint at);
    // Drags a finger (the left mouse button) over the widget from one point of its own to
    // another in small steps, a frame of the virtual clock apart, then lifts it.
    void drag(QWidget* widget, QPoint from, QPoint to);

    // ---- Keyboard ----
    // The widget with the keyboard's focus in the window, or none.
    static QWidget* focus();
    // Presses and releases the key where the focus is (the window when nothing has it).
    static void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types the text where the focus is, a key for each character.
    static void typeKeys(const std::string& text);

    // The top-most screen when it is an alert or action sheet, else none.
    static UiAlertScreen* alert();
    // The top alert's texts: title, message, fields, buttons in order on screen.
    static std::vector<std::string> alertTexts();
    // Taps the top alert's button with the title; false when there is no such button.
    static bool answer(const std::string& title);
    // Types into the top alert's first text field, in place of its text.
    static bool type(const std::string& text);

private:
    std::unique_ptr<UiApplicationDelegate> _delegate;
    std::unique_ptr<QAnimationDriver> _animations;
};
