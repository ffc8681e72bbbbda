#pragma once
// Where the keyboard's focus goes. The tab key walks the controls of the layer that takes input
// in the order they are shown (depth first through the views, each view's children in their
// order); a view that is rebuilt while it holds the focus hands it on to the same control of its
// replacement (the same place in the view tree and the same name), else the one that has the
// name, else the one nearest where the focus was. Focus rings show only while the keyboard is in
// use: from a key press until the next press of a mouse button or a touch. Main thread only.

#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <vector>

// The widgets in the view, the view itself excluded, that the tab key stops at, in the order they
// are shown: visible, enabled, taking focus by tab.
std::vector<QWidget*> UiFocusChain(QWidget* scope);

// Moves the focus to the next (or previous) stop of the chain within the scope, round again at
// the ends, and scrolls it into view. From outside the chain it starts at the first (or last).
void UiMoveFocus(QWidget* scope, bool forward);

// Gives the focus to the first stop of the chain within the scope; false when it has none.
bool UiFocusFirst(QWidget* scope, Qt::FocusReason reason = Qt::OtherFocusReason);

// Where a control is, to find it again once its screen has been rebuilt: its place in the view
// tree, its name and its middle in the window.
struct UiFocusMark {
    QStringList path;
    QString name;
    QPoint centre;
};
UiFocusMark UiMarkOf(QWidget* control);
// The stop of the chain within the scope that is the marked control: the one at the same place
// with the same name, else with the same name, else at the same place, else the nearest; none
// when the scope has no stop.
QWidget* UiFindMarked(QWidget* scope, const UiFocusMark& mark);

// The view is about to leave its window (it is rebuilt) while it holds the focus: the focus waits
// on its parent, and once the event loop is back it goes to the same control of what took the
// view's place, else the nearest. Called by UiDiscard.
void UiKeepFocus(QWidget* leaving);

// The control whose click is being answered now, none outside a click: a dialog, sheet or menu it
// opens gives the focus back to it when it goes, whether it was tapped or pressed by key.
QWidget* UiActingControl();
class UiActing {
public:
    explicit UiActing(QWidget* control);
    ~UiActing();
    UiActing(const UiActing&) = delete;
    UiActing& operator=(const UiActing&) = delete;

private:
    QPointer<QWidget> _before;
};

// True while the user works the app with the keyboard.
bool UiKeyboardInUse();
// Called by the window on every key press (true) and every press of a mouse button or touch
// (false); the ring of the focused control follows.
void UiSetKeyboardInUse(bool inUse);

// Shows the focus ring around the control while it has the focus and the keyboard is in use, and
// hides it otherwise; controls call it as their focus comes and goes.
void UiShowFocusRing(QWidget* control);

// The focus ring: a ring in the ring colour between two thin lines in the halo colour, so that
// one of the two stands out at 3:1 or more from whatever the ring is drawn on, in both
// appearances.
QColor UiFocusRingColour();
QColor UiFocusHaloColour();
