#pragma once
// The app's one window, shaped like a phone (390 × 844 points unless told otherwise; it can be
// resized). It shows its root screen and, over it, whatever screens are presented (alerts,
// action sheets, page sheets) and open bar button menus, all inside the window. While something
// is presented or a menu is open, only the top-most of them takes keys, clicks and focus; the
// focus it found comes back when it goes.
//
// The keyboard: tab and shift+tab walk the controls of the top-most layer in the order shown.
// Keys that the focused control leaves go to the top-most screen's navigation stack: escape pops
// a pushed screen, else presses a presented sheet's cancelling bar button (or dismisses the
// sheet); alt+left and the back key pop; return presses the prominent bar button (a sheet's
// Done).

#include "ui/Screen.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

class UiWindow final : public QWidget {
    Q_OBJECT

public:
    explicit UiWindow(QSize size = QSize(390, 844));
    ~UiWindow() override;

    UiScreen* rootScreen() const { return _root; }
    // Shows the screen, taking ownership; the old root is freed.
    void setRootScreen(UiScreen* screen);

    QColor backgroundColour() const { return _background; }
    void setBackgroundColour(const QColor& colour);
    // None (an invalid colour) until set.
    QColor tintColour() const { return _tint; }
    void setTintColour(const QColor& colour);
    // The tint views take: the window's, or the system blue when it has none.
    QColor tint() const;
    // The tint as text takes it: deepened (light) or brightened (dark) just enough to read at
    // 4.5:1 on every ground of the appearance.
    QColor textTint() const;

    // Shows the window; the root screen appears.
    void makeKeyAndVisible();
    // Brings the window in front of the others with the keyboard, restored when it was minimised,
    // as when the user picks it (a second start of the app asks for it).
    void bringToFront();

    // The edges of the window that content keeps clear of (none on a desktop).
    QMargins safeAreaInsets() const { return {}; }

    // ---- Fitting the screen ----
    // The smallest size the app window takes: a small phone's width, and the height a phone
    // turned sideways leaves above its on-screen keyboard.
    static QSize MinimumPhoneSize() { return {320, 294}; }
    // The size to open at in the available area: the remembered size when there is one (held
    // within the area), else a phone's proportions (390 × 844 at most) as tall as the area
    // allows. Never under the minimum unless the area itself is smaller.
    static QSize FittedSize(const QRect& available, std::optional<QSize> remembered);
    // Sizes the window for the screen it opens on and keeps it from shrinking under the minimum;
    // the size the user leaves it at is remembered (in the key-value store) for the next start.
    void fitToScreen();

    // ---- The on-screen keyboard ----
    // Where an on-screen keyboard covers the window (window coordinates; empty when none). The
    // window follows the platform's input method by itself; tests set it.
    QRect keyboardRect() const { return _keyboard; }
    void setKeyboardRect(const QRect& rect);
    // The part of the window the screens and presentations fill: all of it, less the strip the
    // keyboard covers at the bottom. The focused field is kept in view within it.
    QRect contentRect() const;

    // The layer that takes input now: an open menu, else the top presented screen's; none when
    // nothing is over the root screen.
    QWidget* inputLayer() const;
    // The top-most presented screen, else the root screen.
    UiScreen* topScreen() const;

    // ---- For screens ----
    void showPresentation(UiScreen* presented);
    void hidePresentation(UiScreen* presented);
    // Animated: an alert fades in (out), a sheet also rises from (sinks to) the bottom edge. A
    // presentation on its way out takes no input.
    void showPresentation(UiScreen* presented, bool animated);
    void hidePresentation(UiScreen* presented, bool animated);
    // Opens a menu under the anchor (a rectangle in window coordinates); a tap on an entry closes
    // it and runs the entry's action, a tap elsewhere only closes it.
    void showMenu(const std::vector<UiMenuEntry>& entries, const QRect& anchor);
    // The open menu, or none.
    QWidget* menu() const { return _menu; }
    void closeMenu();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Answers a key no control took; false when it means nothing here.
    bool answerKey(const QKeyEvent& key);
    class InputGuard;
    // Moves the focus into the layer that takes input now, or back to where it was before.
    void guardInput();

    QPointer<UiScreen> _root;
    QColor _background;
    QColor _tint;
    std::vector<QPointer<QWidget>> _layers;
    QPointer<QWidget> _menu;
    InputGuard* _guard = nullptr;
    QRect _keyboard;
    // Lays the root, the presentations and the menu into the content rectangle.
    void arrange();
    // Scrolls what holds the focused widget until it is inside the content rectangle.
    void revealFocus();
    bool _remembersSize = false;
};
