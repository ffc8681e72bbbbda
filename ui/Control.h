#pragma once
// The phone's control, on Qt's button: it highlights while a finger is on it and acts on a touch
// that ends inside it (a click), on the space key (on its release) and the return key while it has
// the keyboard's focus, and on the press of assistive technology. Switches, buttons, segments, tap
// areas and table rows are controls.

#include <QAbstractButton>
#include <functional>
#include <vector>

class UiControl : public QAbstractButton {
    Q_OBJECT

public:
    explicit UiControl(QWidget* parent = nullptr);

    // Down under a finger or the space key, and showing it (a row that cannot be selected shows
    // nothing).
    bool isHighlighted() const { return isDown() && _highlights; }
    void setHighlightsWhenDown(bool highlights) { _highlights = highlights; }

    // Runs the action on every click, after the control's own response, in the order added.
    void addTouchUpInside(std::function<void()> action);

    // Takes the fresh control's actions and highlighting, for a control class that is reusable
    // (ui/Reusable.h) to call from its takeOver. Safe from inside this control's own action.
    void takeActions(UiControl& fresh);

    // The press of the keyboard or of assistive technology: a click at once. Nothing while
    // disabled.
    void press() { click(); }

    // A drag took over the finger that pressed the control: it lets go without a click, and the
    // moves and the lift that follow are the drag's.
    void letGo();

protected:
    // A click: runs the touch-up-inside actions. Controls that respond first (a switch tells its
    // value, a row its table) override it and call this one while they still exist.
    virtual void touchUpInside();
    // The highlight came or went: draws the control again.
    virtual void highlightChanged(bool highlighted);

    // The space key presses as Qt's button does, return clicks; other keys go to the screen.
    void keyPressEvent(QKeyEvent* event) override;
    // With the keyboard's focus, a ring shows around the control.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Qt's button lets go of a press that ends outside it without telling: the highlight
    // follows.
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A control draws nothing of its own unless its class does.
    void paintEvent(QPaintEvent* event) override;

private:
    void noteHighlight();

    bool _highlights = true;
    bool _shownHighlighted = false;
    std::vector<std::function<void()>> _touchUpInside;
};
