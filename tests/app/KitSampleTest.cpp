// The kit sample as a user sees it: every block renders, the dialogs and the menu open over it.
// The screenshots land in the build folder (tests/screenshots) for a person to look at.
#include "app/KitSample.h"

#include "Harness.h"
#include "app/AppDelegate.h"
#include "ui/Colours.h"
#include "ui/ScrollView.h"

#include <QDir>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

void Save(UiWindow* window, const char* name) {
    QDir().mkpath(KS_SCREENSHOTS);
    // grab() paints the window into an image without needing it on a real screen. save() gives
    // false when the file cannot be written, which counts as a failure.
    EXPECT_TRUE(window->grab().save(QStringLiteral(KS_SCREENSHOTS "/%1.png").arg(name)));
}

// Compares whole texts, so "On" is not found merely because "On now" is there.
bool Shows(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(KitSample, RendersEveryBlockAndEveryDialog) {
    UiHarness phone;
    AppDelegate delegate(KitSampleTabs);
    UiApplication application;
    UiSetAppDelegate(&delegate);
    ASSERT_TRUE(delegate.didFinishLaunchingWithOptions(application));
    UiWindow* window = delegate.window();
    // Settling comes before the picture and the reading of texts, so that layout and queued work
    // are done.
    phone.settle();
    Save(window, "blocks");

    const std::vector<std::string> page = UiHarness::texts(window);
    for (const char* text :
         {"City bike", "E-bike with Gateway 1 built in", "Connect", "Lock", "Light off", "Charging",
          "Off", "On", "Schedule", "On now", "Parking mode", "Switch", "This one", "Filled",
          "Let go of it", "Connected", "Blocks", "Rows"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Shows(page, text));
    }

    auto* scroll = UiHarness::first<UiScrollView>(window);
    ASSERT_NE(scroll, nullptr);
    // The page is longer than the window, so it is pictured at three positions: top, half of the
    // scroll bar's maximum, and the maximum itself.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
    phone.settle();
    Save(window, "blocks-middle");
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    phone.settle();
    Save(window, "blocks-end");

    ASSERT_TRUE(phone.tap("Choose gateway"));
    // Asserted because the next tap chooses an entry of this menu, which must then close it.
    ASSERT_NE(window->menu(), nullptr);
    Save(window, "menu");
    ASSERT_TRUE(phone.tap("Gateway 2"));
    EXPECT_EQ(window->menu(), nullptr);

    ASSERT_TRUE(phone.tap("Rows"));
    Save(window, "rows");
    EXPECT_TRUE(Shows(UiHarness::texts(window), "Your gateways"));

    // Each dialog is cancelled before the next tap, since it lies over the page whose buttons open
    // the others. Confirm and Choose follow the same pattern.
    ASSERT_TRUE(phone.tap("Ask"));
    Save(window, "ask");
    ASSERT_TRUE(phone.answer("Cancel"));
    ASSERT_TRUE(phone.tap("Confirm"));
    Save(window, "confirm");
    ASSERT_TRUE(phone.answer("Cancel"));
    ASSERT_TRUE(phone.tap("Choose"));
    Save(window, "choose");
    ASSERT_TRUE(phone.answer("Cancel"));
    ASSERT_TRUE(phone.tap("Toast"));
    // Gives the toast 0.3 seconds to come into view. It needs no answer, so the next tap goes
    // straight to the page.
    phone.advance(0.3);
    Save(window, "toast");
    ASSERT_TRUE(phone.tap("Push a page"));
    Save(window, "pushed");
    // Nothing may be left open at the end; a dialog that ignored its Cancel would show here.
    EXPECT_EQ(phone.alert(), nullptr);
}

// The same blocks and dialogs in the dark appearance, for a person to compare with the light.
TEST(KitSample, RendersInTheDarkAppearance) {
    // Set before the window exists, so that its screens are built dark from the start. The inner
    // block ends the harness and the delegate before the appearance changes back.
    UiSetAppearance(UiAppearance::Dark);
    {
        UiHarness phone;
        AppDelegate delegate(KitSampleTabs);
        UiApplication application;
        UiSetAppDelegate(&delegate);
        ASSERT_TRUE(delegate.didFinishLaunchingWithOptions(application));
        UiWindow* window = delegate.window();
        phone.settle();
        Save(window, "dark-blocks");
        // A point in the middle of the width and 100 pixels down must have a lightness under 0.2.
        // This catches a window that stayed light, which the saved pictures alone would not fail.
        EXPECT_LT(window->grab().toImage().pixelColor(window->width() / 2, 100).lightnessF(), 0.2f);
        ASSERT_TRUE(phone.tap("Rows"));
        Save(window, "dark-rows");
        ASSERT_TRUE(phone.tap("Ask"));
        Save(window, "dark-ask");
        ASSERT_TRUE(phone.answer("Cancel"));
        ASSERT_TRUE(phone.tap("Choose"));
        Save(window, "dark-choose");
        ASSERT_TRUE(phone.answer("Cancel"));
    }
    // The appearance outlives the window, so later tests would otherwise run in the dark.
    UiSetAppearance(UiAppearance::Light);
}

} // namespace
