// A gateway's share page: the code another phone scans, what it holds, and the screen's
// brightness while it is shown.
#include "screens/ShareScreen.h"

#include "Harness.h"
#include "adapters/zxing/Picture.h"
#include "fleet/Fleet.h"
#include "kit/CodeView.h"
#include "platform/Notifications.h"
#include "screens/GatewaysScreen.h"
#include "ui/Application.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// Its last five characters, F5A01, are what the page shows as the address until a "mac" is stored.
const char* const Address = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";
const char* const Warning =
    "Whoever scans this code, or a picture of it, can lock, unlock and charge through this "
    "gateway. Show it only to someone you would give the key. Change the key on the gateway's "
    "page to shut out those who had it.";
const char* const Crowded = "Not all the details have room in one code: the first ones are in it.";

// Compares whole texts, so a sentence joined to another one is not found by itself.
bool Has(const Texts& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Reads a row's value as the text listed right after its title. "(none)" stands both for a title
// that is missing and for one with nothing after it, so a failed comparison prints something
// readable.
std::string After(const Texts& texts, const std::string& title) {
    const auto at = std::find(texts.begin(), texts.end(), title);
    return at == texts.end() || at + 1 == texts.end() ? std::string("(none)") : *(at + 1);
}

class ShareScreenTest : public testing::Test {
protected:
    // The gateway has to be in the fleet before a test opens its page. The harness is a member and
    // is therefore built before this body runs.
    ShareScreenTest() { Fleet::add(std::string(Address), std::nullopt); }

    // Shows the share page over the Gateways screen.
    ShareScreen* show() {
        // A screen lies underneath so that the share page can be popped. Each call builds both
        // screens anew and replaces `navigation`, which lets one test show the page several times.
        navigation = ui.show(new GatewaysScreen);
        auto* share = new ShareScreen(Address);
        navigation->push(share, false);
        ui.settle();
        return share;
    }
    Texts texts() { return UiHarness::texts(navigation->topScreen()); }
    // The code view of the page's current column.
    CodeView* code() {
        // Null when the top screen is no page, has no column or shows no code; a test of the
        // emptied page relies on that. Ask again after a change instead of keeping the pointer, as
        // the column may be another one.
        auto* page = qobject_cast<PageScreen*>(navigation->topScreen());
        return page && page->column() ? UiHarness::first<CodeView>(page->column()) : nullptr;
    }

    UiHarness ui;
    UiNavigation* navigation = nullptr;
};

} // namespace

TEST_F(ShareScreenTest, TheCodeReadsBackAsTheShareCode) {
    Fleet::setHost(Address, "m0robot S1 4471");
    Fleet::setDetail(Address, "Colour", "Anthracite");
    show();
    EXPECT_EQ(UiHarness::barTitle(navigation), "Share");
    CodeView* view = code();
    ASSERT_NE(view, nullptr);
    const QImage picture = view->grab().toImage();
    // Goes the whole way round: the widget is drawn to a picture, the picture is read by the
    // decoder, and the one text found must equal what the fleet would share.
    EXPECT_EQ(QrReadPicture(picture), Texts{*Fleet::share(Fleet::gateway(Address))});
}

TEST_F(ShareScreenTest, WhatTheCodeHolds) {
    struct Case {
        const char* what;
        int details;
        int valueLength;
        const char* count; // "" for no details row
        bool crowded;
    };
    // A detail of 40 characters: seven of them fill the code's 500 bytes, the eighth does not.
    const Case cases[] = {
        {"no details", 0, 0, "", false},
        {"three that fit", 3, 5, "3", false},
        {"twelve long ones", 12, 40, "7 of 12", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the details left by the case before; the gateway goes with them and has to be
        // added again.
        Fleet::reset();
        Fleet::add(std::string(Address), std::nullopt);
        for (int i = 0; i < c.details; ++i) {
            // Counting from 10 keeps every label at eight characters, "Label 10" to "Label 21", so
            // that each detail of a case takes the same room.
            Fleet::setDetail(Address, "Label " + std::to_string(10 + i),
                             std::string(c.valueLength, 'v'));
        }
        show();
        const Texts shown = texts();
        EXPECT_EQ(After(shown, "The gateway's key"), "907381");
        EXPECT_EQ(After(shown, "Its name and address"), "F5A01");
        EXPECT_EQ(Has(shown, "The vehicle's details"), c.details > 0);
        if (c.details > 0) {
            EXPECT_EQ(After(shown, "The vehicle's details"), c.count);
        }
        // When details were left out, the notice and the warning form a single text. As whole
        // texts are compared, the plain warning in the other cases also shows that no such notice
        // stands before it.
        EXPECT_TRUE(Has(shown, c.crowded ? std::string(Crowded) + " " + Warning : Warning));
        EXPECT_TRUE(Has(shown, "Photos are not shared, and neither is the charging schedule: the "
                               "other phone gets that from the gateway."));
        EXPECT_NE(code(), nullptr);
    }
}

TEST_F(ShareScreenTest, TheHostAndAPlacedGatewaysAddress) {
    show();
    Texts shown = texts();
    EXPECT_TRUE(Has(shown, "Let the other phone scan this code in Kerbsentinel: Gateways, then "
                           "\"Scan a shared gateway\"."));
    EXPECT_FALSE(Has(shown, "The vehicle it is built into"));

    Fleet::setHost(Address, "Cargo 7");
    // Written straight into the stored data of the only gateway, so the change is announced by
    // hand on the next line. The texts are read with no settling in between: the page must be up
    // to date when post() returns.
    Fleet::data()["gateways"][0]["mac"] = "AA:BB:CC:DD:EE:FF";
    Notifications::post(GatewayChanged);
    shown = texts();
    EXPECT_TRUE(Has(shown, "In Cargo 7. Let the other phone scan this code in Kerbsentinel: "
                           "Gateways, then \"Scan a shared gateway\"."));
    EXPECT_EQ(After(shown, "The vehicle it is built into"), "Cargo 7");
    // The stored address now takes precedence over the identifier, again cut to its last five
    // characters.
    EXPECT_EQ(After(shown, "Its name and address"), "EE:FF");
}

TEST_F(ShareScreenTest, AGatewayForgottenElsewhereLeavesAnEmptyPage) {
    show();
    Fleet::remove(std::string(Address));
    // The page is still on top when its gateway goes, so it has to empty itself on this notice.
    Notifications::post(GatewayChanged);
    ui.settle();
    EXPECT_FALSE(Has(texts(), "What the code holds"));
    EXPECT_EQ(code(), nullptr);
}

TEST_F(ShareScreenTest, BrightnessIsRaisedWhileShownAndGivenBack) {
    // Set before the page is shown, as this is the level that must come back later.
    ui.device.level = 0.3;
    ShareScreen* share = show();
    EXPECT_EQ(ui.device.level, 1.0);
    EXPECT_TRUE(share->bright());

    // Going inactive gives the brightness back; coming back raises it; both only once.
    Notifications::post(UiApplicationWillResignActive);
    Notifications::post(UiApplicationWillResignActive);
    EXPECT_EQ(ui.device.level, 0.3);
    Notifications::post(UiApplicationDidBecomeActive);
    // If the second notice saved the level again, it would take the raised 1.0 for the phone's own
    // and never return to 0.3.
    Notifications::post(UiApplicationDidBecomeActive);
    share->brighten();
    EXPECT_EQ(ui.device.level, 1.0);
    // Lists each time the brightness was set, so a needless repeat shows up here even though it
    // would leave the level unchanged.
    EXPECT_EQ(ui.device.brightnessSet, (std::vector<double>{1.0, 0.3, 1.0}));

    // Leaving restores the level the phone had, never the raised one.
    navigation->pop(false);
    ui.settle();
    EXPECT_EQ(ui.device.level, 0.3);
    // Once the page has gone, a return to the app must not raise the brightness any more.
    Notifications::post(UiApplicationDidBecomeActive);
    EXPECT_EQ(ui.device.level, 0.3);
    EXPECT_EQ(ui.device.brightnessSet, (std::vector<double>{1.0, 0.3, 1.0, 0.3}));
}
