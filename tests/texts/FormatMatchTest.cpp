// Telling whether a shown text is a format filled in, wherever its placeholders stand.
#include "texts/Text.h"

#include <gtest/gtest.h>

// The text has to hold the format's fixed pieces in order, the first at its start and the last at
// its end. What fills a placeholder may be anything, even nothing, as in "Looking for …".
TEST(KitFormatMatches, FixedPiecesInOrderFromStartToEnd) {
    struct Case {
        const char* format;
        const char* text;
        bool matches;
    };
    // In the last case the single a cannot be both the start and the end of a%@a, so fixed pieces
    // may not overlap. %% stands for a fixed percent sign, so 75 alone fails.
    const Case cases[] = {
        {"Looking for %@…", "Looking for Garage…", true},
        {"Looking for %@…", "Looking for …", true},
        {"Looking for %@…", "The gateway did not answer.", false},
        {"Looking for %@…", "Looking for Garage", false},
        {"%@ wird gesucht…", "Garage wird gesucht…", true},
        {"%@ wird gesucht…", "Das Gateway hat nicht geantwortet.", false},
        {"%1$@ mit %2$@ eingebaut", "Cargo 7 mit Gateway 1 eingebaut", true},
        {"%1$@ mit %2$@ eingebaut", "Cargo 7 eingebaut", false},
        {"%@", "anything", true},
        {"%ld%%", "75%", true},
        {"%ld%%", "75", false},
        {"Disconnected", "Disconnected", true},
        {"Disconnected", "Disconnected!", false},
        {"a%@a", "a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " / " + c.text);
        EXPECT_EQ(KitFormatMatches(c.format, c.text), c.matches);
        // Whatever fills the placeholders, the filled format matches.
        EXPECT_TRUE(KitFormatMatches(c.format, KitFormat(c.format, {"x y", "z"})));
    }
}

TEST(KitCountedText, TakesTheCountToItsLookup) {
    // The count only chooses the text; the placeholder stays until KitFormat fills it.
    EXPECT_EQ(KitText("%ld hours", 1), "%ld hours");
    KitSetCountLookup([](const std::string& source, long long count) {
        return count == 1 && source == "%ld hours" ? std::string("%ld hour") : source;
    });
    EXPECT_EQ(KitFormat(KitText("%ld hours", 1), {1}), "1 hour");
    EXPECT_EQ(KitFormat(KitText("%ld hours", 2), {2}), "2 hours");
    // The count lookup would otherwise stay set for the tests that follow.
    KitSetCountLookup(nullptr);
    EXPECT_EQ(KitText(static_cast<const char*>(nullptr), 3), "");
}
