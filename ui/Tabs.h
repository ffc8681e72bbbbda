#pragma once
// The tab bar screen: one screen per tab (usually a navigation stack), the selected one shown
// above a bar of tab items. Only the selected tab appears; switching makes the old one disappear
// and the new one appear. Tapping the selected tab again returns its stack to the root.

#include "ui/Screen.h"

#include <QPointer>
#include <QStackedLayout>

class UiTabBar;

class UiTabs final : public UiScreen {
    Q_OBJECT

public:
    UiTabs();

    // The tabs in order, taking ownership; the first is selected.
    void setScreens(const std::vector<UiScreen*>& screens);
    std::vector<UiScreen*> screens() const;

    int selectedIndex() const { return _selected; }
    // Switches to the tab; an index out of range changes nothing.
    void setSelectedIndex(int index);
    UiScreen* selectedScreen() const;

    // The bar's widget, for tests that read or tap it.
    QWidget* tabBar() const;
    // Called by a navigation stack in a tab when its top screen changed: the bar hides while the
    // selected tab's top screen asks for it.
    void topChanged();

protected:
    QWidget* loadView() override;
    std::vector<UiScreen*> visibleChildren() const override;

private:
    void showSelected();

    std::vector<QPointer<UiScreen>> _screens;
    int _selected = -1;
    QPointer<QWidget> _content;
    QStackedLayout* _pages = nullptr;
    QPointer<UiTabBar> _bar;
};
