#pragma once
// The phone's control: it highlights while a finger is on it and acts on a touch that ends inside
// it, on the space and return keys while it has the keyboard's focus, and on the press of
// assistive technology. Switches, segmented controls, buttons, tap areas and table rows are
// controls.

#include <QWidget>
#include <functional>
#include <vector>

class UiControl : public QWidget {
    Q_OBJECT

public:
    explicit UiControl(QWidget* parent = nullptr);

    bool isHighlighted() const { return _highlighted; }
    virtual void setHighlighted(bool highlighted);

    // Runs the action on every touch that ends inside the control, in the order added.
    void addTouchUpInside(std::function<void()> action);

    // Shows and does what a freshly made control of the same class shows and does, taking its
    // actions, so that a rebuilt screen can keep this one (its focus, its place for assistive
    // technology). Safe from inside this control's own action. Each control class with state
    // of its own overrides it and calls this one.
    virtual void takeOver(UiControl& fresh);

    // The press of the keyboard or of assistive technology: what a tap in the middle does.
    // Nothing while disabled.
    virtual void press();

    // Shows the focus ring while the control has the focus and the keyboard is in use.
    void showFocusRing();

protected:
    // A touch ended inside: runs the touch-up-inside actions. Controls that act otherwise (a
    // switch flips, a segmented control picks) override it.
    virtual void touchUpInside(const QPoint& at);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // With the keyboard's focus, a ring shows around the control.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QWidget* _ring = nullptr;
    bool _highlighted = false;
    bool _tracking = false;
    std::vector<std::function<void()>> _touchUpInside;
};
