// The page screen base: one column, rebuilt whole on every refresh, following GatewayChanged
// only while visible.
#include "kit/PageScreen.h"

#include "Harness.h"
#include "kit/Parts.h"
#include "platform/Notifications.h"

#include <gtest/gtest.h>

namespace {

// Drives a page through repeated refreshes and checks what is left on the screen after each one.
// Each page appends its blocks in fill(), and the tests cause refills by showing it, calling
// refresh(), tapping its buttons or posting GatewayChanged. Page only counts its fills, while
// Board draws its blocks from public fields that a test changes before the next refresh. Widget
// pointers taken before a refresh are compared with those after it, which tells a kept view from a
// new one. Tests settle the harness before they read layout or expect replaced widgets to be gone.
class Page final : public PageScreen {
public:
    void fill(UiStack* column) override {
        ++fills;
        column->addArrangedSubview(PartsHeading("Charging port"));
        // The count is raised before the title is built, so the first fill shows "Switch 1" and
        // the text on the screen tells which fill it came from.
        column->addArrangedSubview(
            KitButton("Switch " + std::to_string(fills), std::nullopt, "tinted", [] {
                // A tap that rebuilds the page it sits on.
                Notifications::post(GatewayChanged);
            }));
    }
    int fills = 0;
};

TEST(PageScreen, RefreshLeavesExactlyOneColumn) {
    UiHarness phone;
    auto* page = new Page;
    page->refresh(); // before the view is loaded: nothing
    EXPECT_EQ(page->fills, 0);
    phone.show(page);
    for (int i = 0; i < 5; ++i)
        page->refresh();
    phone.settle();
    // A refresh that added a column without taking the old one away would leave several documents
    // here.
    EXPECT_EQ(page->scroll()->documents().size(), 1);
    EXPECT_EQ(page->scroll()->documents().front(), page->column());
    // Showing the page fills it once and the loop five times more, so the title comes from fill 6;
    // the refresh before showing added nothing.
    EXPECT_EQ(UiHarness::texts(page), (std::vector<std::string>{"Charging port", "Switch 6"}));

    // The column's margins: 8 above, 16 at the sides, 24 below.
    EXPECT_EQ(page->column()->layoutMargins(), QMargins(16, 8, 16, 24));
    EXPECT_EQ(page->column()->width(), page->scroll()->viewport()->width());
}

// Each tap posts GatewayChanged from inside the button's own action, so the page is refilled while
// that button is still handling its touch. Showing makes fill 1 and the two taps make fills 2 and
// 3; the second tap finds its button only by the title the first one produced.
TEST(PageScreen, ATapMayRebuildThePageItIsOn) {
    UiHarness phone;
    auto* page = new Page;
    phone.show(page);
    ASSERT_TRUE(phone.tap("Switch 1"));
    ASSERT_TRUE(phone.tap("Switch 2"));
    EXPECT_EQ(page->fills, 3);
    EXPECT_EQ(page->scroll()->documents().size(), 1);
    EXPECT_EQ(UiHarness::texts(page).back(), "Switch 3");
}

TEST(PageScreen, FollowsChangesOnlyWhileVisible) {
    UiHarness phone;
    auto* page = new Page;
    UiNavigation* stack = phone.show(page);
    EXPECT_EQ(page->fills, 1);
    Notifications::post(GatewayChanged);
    EXPECT_EQ(page->fills, 2);
    stack->push(new Page);
    Notifications::post(GatewayChanged);
    // The pushed Page counts its own fills, so this number stays at 2 unless the covered page
    // still listens.
    EXPECT_EQ(page->fills, 2);
    stack->pop();
    // Nothing is posted after the pop: coming back into view refills the page by itself, which
    // makes up for the change it did not hear.
    EXPECT_EQ(page->fills, 3);
    phone.settle();
    EXPECT_EQ(page->scroll()->documents().size(), 1);
}

} // namespace
