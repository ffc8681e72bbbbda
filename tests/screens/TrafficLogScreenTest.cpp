// A gateway's traffic log as a user meets it: the lines of a connection with the key masked, and
// "Copy" putting the same masked text on the clipboard.
#include "screens/TrafficLogScreen.h"

#include "Harness.h"
#include "fleet/Fleet.h"
#include "link/Gateway.h"
#include "link/TrafficLog.h"
#include "sim/World.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const char* const A = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";

// A part of a line is enough, so a check needs only the text it is about and not the whole row.
bool Shows(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
        return text.find(part) != std::string::npos;
    });
}

class TrafficLogScreenTest : public testing::Test {
protected:
    TrafficLogScreenTest() {
        // The simulated gateway and the Fleet entry get the same key, because the link comes up
        // only if what the app sends matches what the gateway expects.
        world.addGateway({.identifier = A, .key = "5551234"});
        world.install();
        Fleet::add(A, "5551234");
        Fleet::setCurrent(A);
    }
    // The body runs before the members are destroyed, so the maker is cleared while the world
    // still exists.
    ~TrafficLogScreenTest() override { BluetoothCentral::InstallMaker(nullptr); }

    UiHarness ui;
    SimWorld world;
};

} // namespace

TEST_F(TrafficLogScreenTest, ShowsTheConnectionMaskedAndCopiesIt) {
    auto* screen = new TrafficLogScreen(A);
    ui.show(screen);
    ui.settle();
    EXPECT_TRUE(Shows(UiHarness::texts(screen),
                      "Nothing has passed between the phone and this gateway yet."));

    // The screen is already open and is not made again, so the lines found below must have reached
    // it while it was showing.
    Gateway::connect();
    ui.advance(10);
    ASSERT_TRUE(Gateway::connected());
    Gateway::send("lock");
    ui.advance(1);

    const std::vector<std::string> shown = UiHarness::texts(screen);
    EXPECT_TRUE(Shows(shown, "→ ••••••:set_key ••••••"));
    EXPECT_TRUE(Shows(shown, "← API key updated successfully"));
    EXPECT_TRUE(Shows(shown, "→ ••••••:lock"));
    EXPECT_FALSE(Shows(shown, "5551234"));

    ASSERT_TRUE(ui.tap("Copy"));
    const std::string copied = QGuiApplication::clipboard()->text().toStdString();
    // The clipboard must hold exactly what the log itself gives as text. The two checks after it
    // make sure that this text is masked and ends its lines with a newline.
    EXPECT_EQ(copied, TrafficLog::text(A));
    EXPECT_NE(copied.find("••••••:lock\n"), std::string::npos);
    EXPECT_EQ(copied.find("5551234"), std::string::npos);
    EXPECT_TRUE(
        Shows(UiHarness::texts(ui.window().rootScreen()->view()), "The log is on the clipboard."));
}
