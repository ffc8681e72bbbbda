// The connection's status line under a translation that puts the gateway's name first: the
// close of an attempt still tells its own "Looking for" text from a failure that must stay.
#include "GatewayFixture.h"
#include "texts/Text.h"

#include <map>

namespace {

const char* const A = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";

class TranslatedStatusTest : public GatewayFixture {
protected:
    TranslatedStatusTest() {
        KitSetTextLookup([](const std::string& source) {
            static const std::map<std::string, std::string> german = {
                {"Looking for %@…", "%@ wird gesucht…"},
                {"Disconnected", "Getrennt"},
                {"The gateway was not found. Is it powered and near?",
                 "Das Gateway wurde nicht gefunden. Ist es eingeschaltet und in der Nähe?"},
            };
            const auto found = german.find(source);
            return found == german.end() ? source : found->second;
        });
    }
    ~TranslatedStatusTest() override { KitSetTextLookup(nullptr); }
};

} // namespace

TEST_F(TranslatedStatusTest, AFailureStaysAndTheAttemptsOwnTextBecomesDisconnected) {
    SimPeripheral& lost = gateway(A);
    lost.faults().unreachable = true;
    remember(lost);
    Fleet::rename(A, "Garage");
    Gateway::connect();
    queue.advance(1);
    ASSERT_EQ(Gateway::status(), "Garage wird gesucht…");
    queue.advance(20);
    EXPECT_EQ(Gateway::status(),
              "Das Gateway wurde nicht gefunden. Ist es eingeschaltet und in der Nähe?");

    // The user gives up on an attempt that still shows its own text.
    Gateway::connect();
    queue.advance(1);
    ASSERT_EQ(Gateway::status(), "Garage wird gesucht…");
    Gateway::disconnect();
    queue.advance(3);
    EXPECT_FALSE(Gateway::peripheral());
    EXPECT_EQ(Gateway::status(), "Getrennt");
}
