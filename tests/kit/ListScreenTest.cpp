// The list screen base: its table from the screen model, taps, the top view, and whole rebuilds
// on appearing and on every GatewayChanged while visible, never while covered.
#include "kit/ListScreen.h"

#include "Harness.h"
#include "platform/Notifications.h"
#include "ui/Colours.h"

#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// Two sections; row 1 of section 0 cannot be tapped. Counts what the base calls.
class Counting final : public ListScreen {
public:
    Counting() { setTitle("Gateways"); }

    int sections() override { return 2; }
    int rows(int section) override { return section == 0 ? 2 : 1; }
    std::optional<std::string> header(int section) override {
        return section == 0 ? std::optional<std::string>("Your gateways") : std::nullopt;
    }
    std::optional<std::string> footer(int section) override {
        return section == 1 ? std::optional<std::string>("A gateway must have power.")
                            : std::nullopt;
    }
    Row cell(int section, int row) override {
        ++cells;
        return Row::row().title("Row " + std::to_string(section) + "." + std::to_string(row));
    }
    bool canTap(int section, int row) override { return !(section == 0 && row == 1); }
    void tap(int section, int row) override {
        taps.push_back({section, row});
        // A tap finds its row already deselected.
        selectedOnTap = table()->cellAt(section, row)->isSelected();
    }
    void appear() override { ++appears; }
    void disappear() override { ++disappears; }
    void changed() override {
        ++changes;
        ListScreen::changed();
    }

    int cells = 0;
    int appears = 0;
    int disappears = 0;
    int changes = 0;
    bool selectedOnTap = true;
    std::vector<std::pair<int, int>> taps;
};

TEST(ListScreen, ShowsItsModelAndTheLogo) {
    UiHarness phone;
    auto* list = new Counting;
    UiNavigation* stack = phone.show(list);
    EXPECT_EQ(UiHarness::texts(list), (Texts{"Your gateways", "Row 0.0", "Row 0.1", "Row 1.0",
                                             "A gateway must have power."}));
    EXPECT_EQ(UiHarness::barTitle(stack), "Gateways");
    EXPECT_NE(stack->navigationBar()->findChild<QWidget*>("logo"), nullptr);
}

TEST(ListScreen, OverridingNothingShowsAnEmptyTable) {
    UiHarness phone;
    auto* list = new ListScreen;
    phone.show(list);
    EXPECT_TRUE(UiHarness::texts(list).empty());
    EXPECT_TRUE(list->table()->orderedViews().empty());
}

TEST(ListScreen, OnlyTappableRowsHighlightAndTap) {
    UiHarness phone;
    auto* list = new Counting;
    phone.show(list);

    UiTableCell* locked = list->table()->cellAt(0, 1);
    phone.press(locked, locked->rect().center());
    EXPECT_FALSE(locked->isHighlighted());
    phone.release(locked, locked->rect().center());
    EXPECT_TRUE(list->taps.empty());

    UiTableCell* open = list->table()->cellAt(1, 0);
    phone.press(open, open->rect().center());
    EXPECT_TRUE(open->isHighlighted());
    phone.release(open, open->rect().center());
    EXPECT_EQ(list->taps, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_FALSE(list->selectedOnTap);

    // Lifting outside the row taps nothing.
    UiTableCell* first = list->table()->cellAt(0, 0);
    phone.press(first, first->rect().center());
    phone.release(first, QPoint(-5, -5));
    EXPECT_EQ(list->taps.size(), 1u);
}

TEST(ListScreen, RebuildsOncePerChangeWhileVisibleNeverWhileCovered) {
    UiHarness phone;
    auto* list = new Counting;
    UiNavigation* stack = phone.show(list);
    EXPECT_EQ(list->appears, 1);
    const int built = list->cells;

    Notifications::post(GatewayChanged);
    EXPECT_EQ(list->changes, 1);
    EXPECT_EQ(list->cells, 2 * built);

    // Covered by a pushed screen: it disappears and hears nothing more.
    stack->push(new ListScreen);
    phone.settle();
    EXPECT_EQ(list->disappears, 1);
    Notifications::post(GatewayChanged);
    Notifications::post(GatewayChanged);
    EXPECT_EQ(list->changes, 1);
    EXPECT_EQ(list->cells, 2 * built);

    // Back on top: it appears and rebuilds once by itself.
    stack->pop();
    phone.settle();
    EXPECT_EQ(list->appears, 2);
    EXPECT_EQ(list->changes, 1);
    EXPECT_EQ(list->cells, 3 * built);
    Notifications::post(GatewayChanged);
    EXPECT_EQ(list->changes, 2);
}

TEST(ListScreen, AnotherTabCoversItToo) {
    UiHarness phone;
    auto* list = new Counting;
    UiTabs* tabs = phone.showTabs({list, new ListScreen});
    tabs->setSelectedIndex(1);
    EXPECT_EQ(list->disappears, 1);
    Notifications::post(GatewayChanged);
    EXPECT_EQ(list->changes, 0);
    EXPECT_TRUE(phone.tap("Gateways")); // its tab item
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(list->appears, 2);
}

TEST(ListScreen, TheTopViewSitsAboveTheFirstSectionAtTheTableWidth) {
    UiHarness phone;
    auto* list = new Counting;
    list->reload(); // before the view is loaded: nothing
    EXPECT_FALSE(list->isViewLoaded());
    phone.show(list);

    auto* top = new QLabel("Connected to the gateway");
    top->setWordWrap(true);
    list->setTopView(top);
    list->reload();
    phone.settle();
    EXPECT_EQ(list->table()->headerView(), top);
    EXPECT_EQ(top->width(), list->table()->viewport()->width());
    EXPECT_EQ(UiHarness::texts(list).front(), "Connected to the gateway");

    list->setTopView(nullptr);
    list->reload();
    phone.settle();
    EXPECT_EQ(list->table()->headerView(), nullptr);
    EXPECT_EQ(UiHarness::texts(list).front(), "Your gateways");
}

// A long list makes cells only for the rows in view; more appear as it scrolls.
class Long final : public ListScreen {
public:
    int sections() override { return 1; }
    int rows(int) override { return 200; }
    Row cell(int, int row) override {
        ++cells;
        return Row::row().title("Row " + std::to_string(row));
    }
    int cells = 0;
};

TEST(ListScreen, MakesCellsOnlyForTheRowsInView) {
    UiHarness phone;
    auto* list = new Long;
    phone.show(list);
    EXPECT_GT(list->cells, 5);
    EXPECT_LT(list->cells, 40);
    list->table()->scrollToRow(0, 150);
    phone.settle();
    ASSERT_NE(list->table()->cellAt(0, 150), nullptr);
    EXPECT_TRUE(phone.tap("Row 150"));
}

// Rows of two lines, taller than the table's estimate, like the gateways' and vehicles'.
class Tall final : public ListScreen {
public:
    int sections() override { return 1; }
    int rows(int) override { return 120; }
    Row cell(int, int row) override {
        return Row::row()
            .icon("cpu", UiSystemGray())
            .title("Row " + std::to_string(row))
            .subtitle(row < 10 && wordy ? "Seen a while ago, out of range since, and its key has "
                                          "changed on another phone"
                                        : "Seen " + std::to_string(seen) + " s ago");
    }
    int seen = 1;
    bool wordy = false;
};

TEST(ListScreen, ARebuildLeavesTheRowsWhereTheUserScrolledThem) {
    UiHarness phone;
    auto* list = new Tall;
    phone.show(list);
    QScrollBar* bar = list->table()->verticalScrollBar();
    // Scrolled down as a finger does, a little at a time.
    for (int value = 0; value <= 1500; value += 100) {
        bar->setValue(value);
        phone.settle();
    }
    auto place = [&](int row) {
        QWidget* cell = list->table()->cellAt(0, row);
        return cell ? cell->mapTo(list->table()->viewport(), QPoint(0, 0)).y() : -1;
    };
    const int before = place(30);
    ASSERT_GE(before, -200);
    ASSERT_LE(before, list->table()->viewport()->height());
    for (int i = 0; i < 3; ++i) {
        ++list->seen;
        list->changed();
        phone.settle();
        EXPECT_EQ(place(30), before) << "after rebuild " << i + 1;
    }
    // Rows far above grow a line: the row in view stays where it is all the same.
    list->wordy = true;
    list->changed();
    phone.settle();
    // The grown rows were measured again: each ends where the next begins.
    QWidget* first = list->table()->cellAt(0, 0);
    EXPECT_EQ(first->height(), first->heightForWidth(first->width()));
    EXPECT_EQ(first->geometry().bottom() + 1, list->table()->cellAt(0, 1)->y());
    EXPECT_EQ(place(30), before);
    // At the top, the table stays at its top.
    bar->setValue(0);
    phone.settle();
    list->wordy = false;
    list->changed();
    phone.settle();
    EXPECT_EQ(bar->value(), 0);

    // Sent far down at once, the rows above are only estimated; scrolled back up, the rows
    // measured as they come into view do not push the rest down.
    list->table()->scrollToRow(0, 100);
    phone.settle();
    const int far = place(100);
    for (int up = 1; up <= 4; ++up) {
        bar->setValue(bar->value() - 50);
        phone.settle();
        EXPECT_EQ(place(100), far + 50 * up) << up;
    }
}

} // namespace
