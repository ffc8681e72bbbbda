// The app with the keyboard alone: the focus stays on its control while screens rebuild, the tab
// key follows what is shown, escape, return and back answer sheets and stacks, arrows choose
// segments and walk action sheets, every time wheel is reached, and the focus ring shows only for
// the keyboard and stands out on any ground.
#include "Harness.h"
#include "kit/Dialogs.h"
#include "kit/ListScreen.h"
#include "kit/PageScreen.h"
#include "kit/Parts.h"
#include "kit/Views.h"
#include "platform/Notifications.h"
#include "ui/Colours.h"
#include "ui/Focus.h"
#include "ui/Segmented.h"
#include "ui/TimePicker.h"

#include <QAccessible>
#include <QBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

std::string NameOf(QWidget* widget) {
    if (!widget) return "(none)";
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return (face ? face->text(QAccessible::Name) : widget->accessibleName()).toStdString();
}

// A page of buttons whose first title follows a switch of the page, with a bar button.
class Buttons final : public PageScreen {
public:
    Buttons() { setTitle("Buttons"); }
    void viewDidLoad() override {
        PageScreen::viewDidLoad();
        UiBarItem power;
        power.symbol = "power";
        power.accessibilityLabel = "Disconnect";
        power.action = [] {};
        navigationItem().setRightItem(power);
    }
    void fill(UiStack* column) override {
        for (const std::string& title : {std::string(locked ? "Unlock" : "Lock"),
                                         std::string("Light on"), std::string("Park")})
            column->addArrangedSubview(KitButton(title, std::nullopt, "gray", [this, title] {
                pressed.push_back(title);
                if (title == "Lock" || title == "Unlock") locked = !locked;
                refresh();
            }));
    }
    bool locked = false;
    Names pressed;
};

// Rows that a reload may show in another order, with one untappable row.
class Rows final : public ListScreen {
public:
    Rows() { setTitle("Rows"); }
    int sections() override { return 2; }
    int rows(int section) override { return section == 0 ? 1 : static_cast<int>(titles.size()); }
    Row cell(int section, int row) override {
        if (section == 0) return Row::row().title("Header row");
        return Row::row().title(titles[static_cast<std::size_t>(row)]).arrow();
    }
    bool canTap(int section, int) override { return section == 1; }
    Names titles{"Alpha", "Bravo", "Charlie"};
};

// Names of the stops the tab key reaches from the first, once round.
Names TabRound(UiHarness& phone) {
    Names names;
    phone.key(Qt::Key_Tab);
    QWidget* first = phone.focus();
    do {
        names.push_back(NameOf(phone.focus()));
        phone.key(Qt::Key_Tab);
    } while (phone.focus() != first && names.size() < 40);
    return names;
}

TEST(Keyboard, TheFocusStaysOnItsControlWhenTheScreenIsRebuilt) {
    UiHarness phone;
    auto* page = new Buttons;
    UiNavigation* stack = phone.show(page);

    // On a button that keeps its title.
    UiHarness::find(page->view(), "Light on")->setFocus(Qt::TabFocusReason);
    Notifications::post(GatewayChanged);
    phone.settle();
    EXPECT_EQ(NameOf(phone.focus()), "Light on");

    // On the button that changed its title as it was pressed: the one in its place.
    UiHarness::find(page->view(), "Lock")->setFocus(Qt::TabFocusReason);
    phone.key(Qt::Key_Space);
    EXPECT_EQ(page->pressed, Names{"Lock"});
    EXPECT_EQ(NameOf(phone.focus()), "Unlock");

    // On the bar button while the bar is rebuilt.
    UiHarness::find(stack->navigationBar(), "Disconnect")->setFocus(Qt::TabFocusReason);
    page->navigationItem().setTitle("Buttons again");
    phone.settle();
    EXPECT_EQ(NameOf(phone.focus()), "Disconnect");

    // On a row of a list whose rows changed: the row in the same section and place.
    auto* rows = new Rows;
    stack->push(rows, false);
    phone.settle();
    rows->table()->cellAt(1, 2)->setFocus(Qt::TabFocusReason);
    rows->titles = {"Zulu", "Alpha", "Bravo", "Charlie"};
    rows->reload();
    phone.settle();
    EXPECT_EQ(phone.focus(), rows->table()->cellAt(1, 2));
    EXPECT_EQ(NameOf(phone.focus()), "Bravo");
}

TEST(Keyboard, TabFollowsTheOrderShownAndEveryStopShowsItsRing) {
    UiHarness phone;
    auto* rows = new Rows;
    phone.show(rows);
    rows->titles = {"Zulu", "Alpha", "Bravo", "Charlie"};
    rows->reload();
    phone.settle();

    // The rows top to bottom, then the tab; the untappable row is no stop.
    const Names round = TabRound(phone);
    EXPECT_EQ(round, (Names{"Zulu", "Alpha", "Bravo", "Charlie", "Rows"}));
    // Wherever the focus is, it shows.
    for (std::size_t i = 0; i < round.size(); ++i) {
        phone.key(Qt::Key_Tab);
        SCOPED_TRACE(NameOf(phone.focus()));
        QWidget* ring = phone.focus()->findChild<QWidget*>("focusRing");
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->isVisible());
    }
    // Backwards it goes the other way.
    phone.key(Qt::Key_Backtab);
    EXPECT_EQ(NameOf(phone.focus()), round.back());
}

// A sheet as the time sheet is made: Cancel (escape) and Done (return) over a time picker.
struct Sheet {
    explicit Sheet(UiHarness& phone) {
        auto* screen = new UiScreen;
        screen->setTitle("Charging begins");
        UiBarItem cancel;
        cancel.title = "Cancel";
        cancel.cancels = true;
        cancel.action = [this, screen] {
            answer = "cancel";
            screen->dismiss(false);
        };
        screen->navigationItem().setLeftItem(cancel);
        UiBarItem done;
        done.title = "Done";
        done.prominent = true;
        done.action = [this, screen] {
            answer = "done";
            screen->dismiss(false);
        };
        screen->navigationItem().setRightItem(done);
        picker = new UiTimePicker;
        picker->setTwelveHour(false);
        auto* column = new QVBoxLayout(screen->view());
        column->addWidget(picker);
        auto* stack = new UiNavigation(screen);
        stack->setModalPresentationStyle(UiModalStyle::PageSheet);
        KitTop()->present(stack, false);
        phone.settle();
        picker->setFocus(Qt::OtherFocusReason);
        phone.settle();
    }
    std::string answer;
    UiTimePicker* picker = nullptr;
};

TEST(Keyboard, EscapeReturnAndBackAnswerSheetsAndStacks) {
    UiHarness phone;
    auto* rows = new Rows;
    UiNavigation* stack = phone.show(rows);

    // A sheet: escape presses its Cancel, return on a wheel its Done.
    struct Case {
        int key;
        std::string answer;
    };
    for (const Case& c : {Case{Qt::Key_Escape, "cancel"}, Case{Qt::Key_Return, "done"},
                          Case{Qt::Key_Enter, "done"}}) {
        SCOPED_TRACE(c.key);
        Sheet sheet(phone);
        ASSERT_TRUE(sheet.picker->wheels()[0]->hasFocus());
        phone.key(c.key);
        EXPECT_EQ(sheet.answer, c.answer);
        EXPECT_EQ(phone.window().inputLayer(), nullptr);
    }

    // A pushed screen: escape, alt+left and the back key pop it; the root stays.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Escape, Qt::NoModifier}, std::pair{Qt::Key_Left, Qt::AltModifier},
          std::pair{Qt::Key_Back, Qt::NoModifier}}) {
        SCOPED_TRACE(key);
        stack->push(new Buttons, false);
        phone.settle();
        phone.key(key, modifiers);
        EXPECT_EQ(stack->screens().size(), 1u);
    }
    phone.key(Qt::Key_Escape);
    EXPECT_EQ(stack->screens().size(), 1u);

    // The focus comes back to the row it pushed from.
    ASSERT_EQ(stack->topScreen(), rows);
    rows->table()->cellAt(1, 1)->setFocus(Qt::TabFocusReason);
    rows->table()->cellAt(1, 1)->addTouchUpInside([stack] { stack->push(new Buttons, false); });
    phone.key(Qt::Key_Return);
    ASSERT_EQ(stack->screens().size(), 2u);
    EXPECT_EQ(NameOf(phone.focus()), "Lock");
    phone.key(Qt::Key_Escape);
    EXPECT_EQ(NameOf(phone.focus()), "Bravo");
}

// A dialog that a tap or a key opened gives the focus back to the control that opened it when it
// goes, however it is answered, also when the answer rebuilds the list; not to a tab it was on.
TEST(Keyboard, TheFocusGoesBackToTheControlThatOpenedADialog) {
    struct Case {
        const char* name;
        bool byKey;
        std::function<void(Rows*)> open;
        std::function<void(UiHarness&)> answer;
        std::string focused;
    };
    const auto rename = [](Rows* rows) {
        KitAsk(KitTop(), "Rename", std::nullopt, "Name", "Bravo", std::nullopt, false,
               [rows](const std::string& name) {
                   rows->titles[1] = name;
                   rows->reload();
               });
    };
    const auto confirm = [](Rows*) {
        KitConfirm(KitTop(), "Forget?", std::nullopt, "Forget", true, [] {});
    };
    const std::vector<Case> cases{
        {"renamed by tap", false, rename,
         [](UiHarness& phone) {
             phone.type("Bravo Two");
             phone.answer("OK");
         },
         "Bravo Two"},
        {"renamed by keys", true, rename, [](UiHarness& phone) { phone.key(Qt::Key_Return); },
         "Bravo"},
        {"confirmed", false, confirm, [](UiHarness& phone) { phone.answer("Forget"); }, "Bravo"},
        {"escaped", true, confirm, [](UiHarness& phone) { phone.key(Qt::Key_Escape); }, "Bravo"},
        {"chosen", false,
         [](Rows*) { KitChoose(KitTop(), std::nullopt, std::nullopt, {"One"}, [](int) {}); },
         [](UiHarness& phone) { phone.answer("One"); }, "Bravo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiHarness phone;
        auto* rows = new Rows;
        UiTabs* tabs = phone.showTabs({rows, new Buttons});
        UiFocusFirst(tabs->tabBar());
        ASSERT_TRUE(tabs->tabBar()->isAncestorOf(phone.focus()));
        rows->table()->cellAt(1, 1)->addTouchUpInside([rows, open = c.open] { open(rows); });
        if (c.byKey) {
            rows->table()->cellAt(1, 1)->setFocus(Qt::TabFocusReason);
            phone.key(Qt::Key_Return);
        } else {
            ASSERT_TRUE(phone.tap("Bravo"));
        }
        ASSERT_NE(phone.alert(), nullptr);
        c.answer(phone);
        EXPECT_EQ(phone.alert(), nullptr);
        EXPECT_EQ(NameOf(phone.focus()), c.focused);
        EXPECT_EQ(phone.focus(), rows->table()->cellAt(1, 1));
    }
}

TEST(Keyboard, TabReachesEveryWheelAndArrowsChooseSegmentsAndActions) {
    UiHarness phone;
    phone.show(new Rows);
    {
        Sheet sheet(phone);
        const Names round = TabRound(phone);
        // From the hour wheel, where the sheet puts the focus, round the sheet.
        EXPECT_EQ(round, (Names{"Minutes", "Cancel", "Done", "Hours"}));
        phone.key(Qt::Key_Escape);
    }

    // Segments: the arrows choose the one beside, and tell.
    auto* segmented = new UiSegmented({"Off", "On"});
    segmented->setSelectedIndex(1);
    std::vector<int> told;
    segmented->setValueChanged([&told](int index) { told.push_back(index); });
    auto* page = new UiScreen;
    auto* column = new QVBoxLayout(page->view());
    column->addWidget(segmented);
    KitTop()->present(page, false);
    phone.settle();
    segmented->setFocus(Qt::TabFocusReason);
    for (int key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right})
        phone.key(key);
    EXPECT_EQ(told, (std::vector<int>{0, 1}));
    EXPECT_EQ(segmented->selectedIndex(), 1);
    page->dismiss(false);
    phone.settle();

    // An action sheet: the arrows walk its buttons, return chooses.
    int chosen = -1;
    KitChoose(KitTop(), "Which?", std::nullopt, {"One", "Two", "Three"},
              [&chosen](int index) { chosen = index; });
    Names walked;
    for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
        phone.key(key);
        walked.push_back(NameOf(phone.focus()));
    }
    EXPECT_EQ(walked, (Names{"One", "Two", "Three", "Two"}));
    phone.key(Qt::Key_Return);
    EXPECT_EQ(chosen, 1);
}

TEST(Keyboard, TheRingShowsOnlyForTheKeyboardAndStandsOutOnAnyGround) {
    UiHarness phone;
    auto* page = new Buttons;
    phone.show(page);
    auto ring = [&phone] {
        QWidget* shown = phone.focus() ? phone.focus()->findChild<QWidget*>("focusRing") : nullptr;
        return shown && shown->isVisible();
    };
    // Focus given while the mouse is in use shows no ring; the first key shows it.
    QWidget* button = UiHarness::find(page->view(), "Park");
    phone.press(button, button->rect().center());
    phone.release(button, button->rect().center());
    UiHarness::find(page->view(), "Light on")->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(ring());
    phone.key(Qt::Key_Tab);
    EXPECT_TRUE(ring());
    phone.press(page->view(), QPoint(5, 5));
    EXPECT_FALSE(ring());

    // The ring or its halo reads at 3:1 on every ground a control has, and against each other.
    for (const UiAppearance appearance : {UiAppearance::Light, UiAppearance::Dark}) {
        UiSetAppearance(appearance);
        SCOPED_TRACE(appearance == UiAppearance::Light ? "light" : "dark");
        EXPECT_GE(UiContrast(UiFocusRingColour(), UiFocusHaloColour()), 3);
        for (const QColor& ground :
             {UiSystemBackground(), UiGroupedBackground(), UiSecondaryGroupedBackground(),
              UiTertiaryFill(), UiSystemBlue(), UiSystemGreen(), UiSystemRed(), UiSystemOrange(),
              UiSystemYellow(), UiSystemGray(), UiAlertBackground(), UiBarBackground()}) {
            SCOPED_TRACE(ground.name().toStdString());
            const QColor opaque = UiOver(ground, UiSystemBackground());
            EXPECT_GE(std::max(UiContrast(UiFocusRingColour(), opaque),
                               UiContrast(UiFocusHaloColour(), opaque)),
                      3);
        }
    }
    UiSetAppearance(UiAppearance::Light);
}

} // namespace
