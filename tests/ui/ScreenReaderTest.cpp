// The app as assistive technology reads it, in process through QAccessible: every control can be
// pressed and says what it is; segments, tabs and wheels say their state and value; alerts and
// sheets are dialogs that hide the screen behind; lists read from top to bottom; fields are named.
#include "Harness.h"
#include "kit/Dialogs.h"
#include "kit/ListScreen.h"
#include "kit/PageScreen.h"
#include "kit/Parts.h"
#include "kit/Views.h"
#include "ui/Segmented.h"
#include "ui/Switch.h"
#include "ui/TimePicker.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// A null widget gives a null interface, so the result of a UiHarness::find that found nothing can
// be handed straight to Name or Press. Calls made directly on the result, such as role(), need a
// widget that exists.
QAccessibleInterface* Face(QWidget* widget) {
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

// "(none)" tells a missing interface apart from a control whose name is empty.
std::string Name(QAccessibleInterface* face) {
    return face ? face->text(QAccessible::Name).toStdString() : "(none)";
}

// Goes through the accessibility action and sends no mouse event. True means that the press action
// was offered and invoked, not that it had an effect, so the tests check the control's state
// afterwards.
bool Press(QAccessibleInterface* face) {
    QAccessibleActionInterface* actions = face ? face->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    actions->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// The names of the interface's descendants with the role, in reading order.
void Collect(QAccessibleInterface* face, QAccessible::Role role, Names& names) {
    // Depth first, by child index, so the names come out in the order the interfaces report. The
    // starting interface must not be null and is not itself matched against the role.
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        // An invisible child is skipped together with everything below it.
        if (!child || child->state().invisible) continue;
        if (child->role() == role) names.push_back(Name(child));
        // Descends into matches too, so an item nested in another of the same role follows its
        // parent.
        Collect(child, role, names);
    }
}

// One section whose row count and cells are both read from titles; after changing titles, call
// reload() so that the table follows.
class Rows final : public ListScreen {
public:
    Rows() { setTitle("Rows"); }
    int sections() override { return 1; }
    int rows(int) override { return static_cast<int>(titles.size()); }
    std::optional<std::string> header(int) override { return "Nearby"; }
    std::optional<std::string> footer(int) override { return "Pull to look again."; }
    Row cell(int, int row) override {
        return Row::row().title(titles[static_cast<std::size_t>(row)]).arrow();
    }
    void tap(int, int row) override { taps.push_back(row); }
    Names titles{"Alpha", "Bravo"};
    std::vector<int> taps;
};

// The pointers to the switch and the segments are set by fill, so they are null until the page is
// first built and point to new widgets after each refresh.
class Controls final : public PageScreen {
public:
    Controls() { setTitle("Controls"); }
    void fill(UiStack* column) override {
        column->addArrangedSubview(
            KitButton("Unlock", std::nullopt, "gray", [this] { ++unlocked; }));
        toggle = new UiSwitch(false);
        column->addArrangedSubview(toggle);
        segmented = new UiSegmented({"e-bike", "e-scooter"});
        segmented->setSelectedIndex(0);
        // Set after the initial selection, so that selecting segment 0 cannot reach the handler
        // and chosen stays -1 until a later change.
        segmented->setValueChanged([this](int index) { chosen = index; });
        column->addArrangedSubview(segmented);
    }
    int unlocked = 0;
    int chosen = -1;
    UiSwitch* toggle = nullptr;
    UiSegmented* segmented = nullptr;
};

TEST(ScreenReader, EveryControlCanBePressedAndSaysWhatItIs) {
    UiHarness phone;
    auto* rows = new Rows;
    auto* controls = new Controls;
    UiTabs* tabs = phone.showTabs({rows, controls});
    // Controls is second in the list given to showTabs, hence index 1.
    tabs->setSelectedIndex(1);
    phone.settle();

    // A button, a switch, a row of a list.
    ASSERT_TRUE(Press(Face(UiHarness::find(controls->view(), "Unlock"))));
    EXPECT_EQ(controls->unlocked, 1);
    QAccessibleInterface* toggle = Face(controls->toggle);
    EXPECT_EQ(toggle->role(), QAccessible::CheckBox);
    ASSERT_TRUE(Press(toggle));
    EXPECT_TRUE(controls->toggle->isOn());
    // Read from the interface fetched before the press: its state follows the widget and is not a
    // snapshot.
    EXPECT_TRUE(toggle->state().checked);

    // The segments are buttons of their own; the one selected is checked.
    QAccessibleInterface* group = Face(controls->segmented);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    ASSERT_EQ(group->childCount(), 2);
    EXPECT_EQ(Name(group->child(0)), "e-bike");
    EXPECT_EQ(Name(group->child(1)), "e-scooter");
    EXPECT_TRUE(group->child(0)->state().checked);
    EXPECT_FALSE(group->child(1)->state().checked);
    ASSERT_TRUE(Press(group->child(1)));
    EXPECT_EQ(controls->chosen, 1);
    EXPECT_TRUE(group->child(1)->state().checked);
    EXPECT_FALSE(group->child(0)->state().checked);

    // The tabs say which is selected, and pressing one switches to it.
    QAccessibleInterface* bar = Face(tabs->tabBar());
    EXPECT_EQ(bar->role(), QAccessible::PageTabList);
    // Looks the tab up afresh by its title on every call, so no interface is held across a switch.
    auto tab = [&tabs](const char* title) { return Face(UiHarness::find(tabs->tabBar(), title)); };
    EXPECT_TRUE(tab("Controls")->state().selected);
    EXPECT_FALSE(tab("Rows")->state().selected);
    ASSERT_TRUE(Press(tab("Rows")));
    phone.settle();
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_TRUE(tab("Rows")->state().selected);
    // Section 0, row 1 is "Bravo", so taps becomes {1}.
    ASSERT_TRUE(Press(Face(rows->table()->cellAt(0, 1))));
    EXPECT_EQ(rows->taps, std::vector<int>{1});
}

TEST(ScreenReader, ListsReadFromTopToBottomAfterEveryRebuild) {
    UiHarness phone;
    auto* rows = new Rows;
    phone.show(rows);
    // Neither alphabetical nor the old order with the new row appended: a reading by creation or
    // by sorting would put Alpha first and fail.
    rows->titles = {"Zulu", "Alpha", "Bravo"};
    rows->reload();
    // Runs deferred deletions as well, so widgets discarded by the reload are gone before the tree
    // is read.
    phone.settle();
    Names items;
    Collect(Face(rows->table()), QAccessible::ListItem, items);
    EXPECT_EQ(items, (Names{"Zulu", "Alpha", "Bravo"}));
    Names texts;
    Collect(Face(rows->table()), QAccessible::StaticText, texts);
    // Guards front() and back() below. The texts between header and footer are left open.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.front(), "Nearby");
    EXPECT_EQ(texts.back(), "Pull to look again.");
}

TEST(ScreenReader, TimeWheelsAreSpinButtonsWithTheirValues) {
    UiHarness phone;
    auto* page = new UiScreen;
    auto* picker = new UiTimePicker;
    // On a 24-hour clock the hour wheel's value is the hour itself, 22.
    picker->setTwelveHour(false);
    picker->setTime(22, 5);
    (new QVBoxLayout(page->view()))->addWidget(picker);
    phone.show(page);
    QAccessibleInterface* hours = Face(picker->wheels()[0]);
    QAccessibleInterface* minutes = Face(picker->wheels()[1]);
    EXPECT_EQ(hours->role(), QAccessible::SpinBox);
    EXPECT_EQ(Name(hours), "Hours");
    EXPECT_EQ(Name(minutes), "Minutes");
    EXPECT_EQ(hours->text(QAccessible::Value).toStdString(), "22");
    ASSERT_NE(minutes->valueInterface(), nullptr);
    EXPECT_EQ(minutes->valueInterface()->currentValue().toInt(), 5);
    EXPECT_EQ(minutes->valueInterface()->maximumValue().toInt(), 59);
    // The other direction: a value set through the interface must reach the picker, here from 5 to
    // 30.
    minutes->valueInterface()->setCurrentValue(30);
    EXPECT_EQ(picker->minute(), 30);
    EXPECT_EQ(minutes->text(QAccessible::Value).toStdString(), "30");
}

TEST(ScreenReader, AlertsAndSheetsAreDialogsAndHideTheScreenBehind) {
    UiHarness phone;
    phone.show(new Rows);
    QAccessibleInterface* window = Face(&phone.window());
    EXPECT_EQ(window->role(), QAccessible::Window);
    Names behind;
    // Taken before any dialog opens, to show that Collect does find the rows; the empty lists
    // further down then mean that the rows are hidden.
    Collect(window, QAccessible::ListItem, behind);
    EXPECT_EQ(behind, (Names{"Alpha", "Bravo"}));

    // A prompt: a dialog named by its title, its field by its placeholder; nothing behind it.
    KitAsk(KitTop(), "Name", "What this phone calls the gateway.", "Name of the gateway", "Garage",
           "Save", false, [](const std::string&) {});
    ASSERT_EQ(window->childCount(), 1);
    Names dialogs;
    Collect(window, QAccessible::Dialog, dialogs);
    EXPECT_EQ(dialogs, Names{"Name"});
    Names rows;
    Collect(window, QAccessible::ListItem, rows);
    EXPECT_TRUE(rows.empty());
    QLineEdit* field = phone.alert()->textFields().front();
    EXPECT_EQ(Name(Face(field)), "Name of the gateway");
    for (QToolButton* clear : field->findChildren<QToolButton*>())
        EXPECT_EQ(Name(Face(clear)), "Clear text");
    // Closes the prompt before the sheet opens; were it still reported, the list of dialogs below
    // would hold "Name" as well.
    phone.key(Qt::Key_Escape);

    // A sheet: a dialog named by the screen it shows.
    auto* screen = new UiScreen;
    // The title is given to the inner screen, not to the navigation stack that is presented, and
    // the dialog must still take its name from it.
    screen->setTitle("Charging begins");
    auto* stack = new UiNavigation(screen);
    stack->setModalPresentationStyle(UiModalStyle::PageSheet);
    KitTop()->present(stack, false);
    phone.settle();
    // Collect appends, so a reused list has to be emptied first or "Name" would still be in it.
    dialogs.clear();
    Collect(window, QAccessible::Dialog, dialogs);
    EXPECT_EQ(dialogs, Names{"Charging begins"});
    rows.clear();
    Collect(window, QAccessible::ListItem, rows);
    EXPECT_TRUE(rows.empty());
}

} // namespace
