/*
 * Checks that a text goes through the installed lookup, or comes back unchanged without one, and
 * that placeholders are filled only afterwards. The lookup outlives the call that sets it, so a
 * test has to clear it.
 */
#include "texts/Text.h"

#include <gtest/gtest.h>

namespace {

// Clears the lookup on every way out of the test.
struct RestoreLookup {
    ~RestoreLookup() { KitSetTextLookup(nullptr); }
};

} // namespace

TEST(KitText, NoneIsEmptyAndUnknownTextsComeBackUnchanged) {
    EXPECT_EQ(KitText(nullptr), "");
    EXPECT_EQ(KitText("Connected to the gateway"), "Connected to the gateway");
    EXPECT_EQ(KitText(std::string("Disconnected")), "Disconnected");
}

TEST(KitText, GoesThroughTheInstalledLookupThenFillsTheWholeFormat) {
    RestoreLookup restore;
    KitSetTextLookup([](const std::string& source) {
        if (source == "%1$@ with %2$@ built in") return std::string("%2$@ mit eingebautem %1$@");
        return source;
    });
    // The arguments keep the source's order; the translation alone puts %2$@, Cargo, first.
    EXPECT_EQ(KitFormat(KitText("%1$@ with %2$@ built in"), {"Kerbsentinel", "Cargo"}),
              "Cargo mit eingebautem Kerbsentinel");
    EXPECT_EQ(KitText("Disconnected"), "Disconnected");
    KitSetTextLookup(nullptr);
    EXPECT_EQ(KitText("%1$@ with %2$@ built in"), "%1$@ with %2$@ built in");
}
