/*
 * Checks the trimming of white space at both ends of UTF-8 text, and the splitting of a text into
 * trimmed lines without the empty ones.
 */
#include "texts/Trim.h"

#include <gtest/gtest.h>

TEST(KitTrim, TrimsAsciiAndUnicodeSpaceAtBothEnds) {
    struct Case {
        std::string_view in, out;
    };
    const Case cases[] = {
        {"", ""},
        {"  \t\r\n", ""},
        {" on\r\n", "on"},
        {"\u00A0Alpha\u2028", "Alpha"},
        {"\u3000a b\u205F", "a b"},
        {"a  b", "a  b"},
        {"\xC2", "\xC2"}, // a cut-off sequence is no space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(KitTrim(c.in), c.out);
    }
}

TEST(KitTrimmedLines, SplitsAtLineFeedsAndDropsEmptyLines) {
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(KitTrimmedLines(""), Lines{});
    // Trimming also takes the carriage return of a CRLF line end, so splitting at line feeds is
    // enough, and "\r" alone counts as empty.
    EXPECT_EQ(KitTrimmedLines("\nAlpha\r\n Beta \n\n\r\n"), (Lines{"Alpha", "Beta"}));
    EXPECT_EQ(KitTrimmedLines("one"), Lines{"one"});
}
