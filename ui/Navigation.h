#pragma once
// The navigation stack: screens pushed one over another, the top one shown under a navigation
// bar that holds the back button (titled with the screen below), the left items, the title
// (large, under the bar, when the stack prefers large titles) and the right items. An animated
// push slides the new screen in from the trailing edge over the old one; a pop slides it away.
// As the top screen's content scrolls, the large title goes up into the bar, whose title then
// shows in its row, and a hairline marks the bar's edge. A keyboard user's focus goes to the
// first control of a pushed screen and, when it is popped, back to the control it was on below.

#include "ui/Focus.h"
#include "ui/Screen.h"

#include <QPixmap>
#include <QPointer>
#include <QStackedLayout>
#include <map>

class UiNavigationBar;

class UiNavigation final : public UiScreen {
    Q_OBJECT

public:
    // A stack with the root screen, taking ownership.
    explicit UiNavigation(UiScreen* root);

    // Pushes the screen, taking ownership; the one under it disappears.
    void push(UiScreen* screen, bool animated = true);
    // Pops the top screen (never the root); it is freed later.
    void pop(bool animated = true);
    void popToRoot(bool animated = true);

    // From the root to the top.
    std::vector<UiScreen*> screens() const;
    UiScreen* topScreen() const;

    bool prefersLargeTitles() const { return _largeTitles; }
    void setPrefersLargeTitles(bool on);

    // The bar's widget, for tests that read or tap it.
    QWidget* navigationBar() const;

    void childItemChanged(UiScreen* child) override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    std::vector<UiScreen*> visibleChildren() const override;

private:
    void showTop();
    void refreshBar();
    // Slides from the picture of the content before a push or pop to the content now.
    void slide(const QPixmap& before, bool forward);
    // The content's picture when a change is to slide, else a null picture.
    QPixmap before(bool animated) const;
    // True when the keyboard's focus is inside the stack's view.
    bool holdsFocus() const;
    // Back on the control marked when the screen was covered, else its first.
    void focusAgain(UiScreen* screen);

    std::vector<QPointer<UiScreen>> _stack;
    bool _largeTitles = false;
    QPointer<QWidget> _content;
    QStackedLayout* _pages = nullptr;
    QPointer<UiNavigationBar> _bar;
    QMetaObject::Connection _scrollWatch;
    // Where the focus was on each covered screen.
    std::map<const UiScreen*, UiFocusMark> _marks;
    QMetaObject::Connection _rangeWatch;
};
