#include "texts/Text.h"

#include <gtest/gtest.h>

TEST(KitFormat, FillsPlaceholdersInOrder) {
    EXPECT_EQ(KitFormat("Looking for %@…", {"Cargo"}), "Looking for Cargo…");
    EXPECT_EQ(KitFormat("%ld hours", {8L}), "8 hours");
    EXPECT_EQ(KitFormat("%lu of %lu", {3UL, 10UL}), "3 of 10");
    EXPECT_EQ(KitFormat("p%lld.jpg", {1734300000123LL}), "p1734300000123.jpg");
    EXPECT_EQ(KitFormat("%@:%@", {"08", "00"}), "08:00");
    EXPECT_EQ(KitFormat("%d%% done", {42}), "42% done");
    EXPECT_EQ(KitFormat("%ld", {-5L}), "-5");
}

TEST(KitFormat, PositionalPlaceholdersMayBeReordered) {
    EXPECT_EQ(KitFormat("%1$ld h %2$ld min", {1L, 30L}), "1 h 30 min");
    EXPECT_EQ(KitFormat("%2$ld min, %1$ld h", {1L, 30L}), "30 min, 1 h");
    EXPECT_EQ(KitFormat("%2$@ with %1$@ built in", {"Kerbsentinel", "Cargo"}),
              "Cargo with Kerbsentinel built in");
    EXPECT_EQ(KitFormat("%1$@ and %1$@", {"x"}), "x and x");
}

TEST(KitFormat, FaultyFormatsNeverCrash) {
    // A translation with too many placeholders, an unknown conversion, a lone percent sign.
    EXPECT_EQ(KitFormat("%@ and %@", {"one"}), "one and ");
    EXPECT_EQ(KitFormat("%3$@", {"one"}), "");
    EXPECT_EQ(KitFormat("%0$@", {"one"}), "%0$@");
    EXPECT_EQ(KitFormat("100%", {}), "100%");
    EXPECT_EQ(KitFormat("%s %x", {"a"}), "%s %x");
    EXPECT_EQ(KitFormat("%99999999999999999999$@", {"a"}), "%99999999999999999999$@");
    EXPECT_EQ(KitFormat("", {"unused"}), "");
    // A number for a text placeholder and a text for a number placeholder show as they are.
    EXPECT_EQ(KitFormat("%@ / %ld", {7L, "seven"}), "7 / seven");
}
