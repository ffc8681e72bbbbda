// Names from a gateway as the user sees them: every control character visible.
#include "texts/Visible.h"

#include <gtest/gtest.h>

// The expected bytes follow three rules. A C0 control n becomes the symbol U+2400 + n, so tab,
// 0x09, gives U+2409, bytes E2 90 89; DEL gives U+2421. C1 controls and invisible direction marks
// have no such symbol and become U+FFFD, bytes EF BF BD. A text with a direction mark, a zero
// width space or a Hebrew letter is also wrapped in U+2068 and U+2069, so its direction cannot
// reorder the text around it.
TEST(KitVisible, ControlCharactersBecomeVisibleSymbols) {
    struct Case {
        const char* name;
        // A std::string carries its length, so the NUL row can hold three bytes; built from a bare
        // literal it would end after the "a".
        std::string text;
        std::string shown;
    };
    // Some literals are split because a hex escape takes in every hex digit that follows: "\x80b"
    // would read the b as part of the number.
    const Case cases[] = {
        {"plain text stays", "Cargo 7 blue", "Cargo 7 blue"},
        {"other letters stay", "Caf\xC3\xA9 \xE2\x84\xA2 \xE2\x80\x99",
         "Caf\xC3\xA9 \xE2\x84\xA2 \xE2\x80\x99"},
        {"NUL", std::string("a\0b", 3),
         "a\xE2\x90\x80"
         "b"},
        {"tab and line feed", "a\tb\nc",
         "a\xE2\x90\x89"
         "b\xE2\x90\x8A"
         "c"},
        {"unit separator, the last C0", "\x1F", "\xE2\x90\x9F"},
        {"DEL", "\x7F", "\xE2\x90\xA1"},
        {"C1 controls, first and last", "\xC2\x80x\xC2\x9F", "\xEF\xBF\xBDx\xEF\xBF\xBD"},
        {"a Latin-1 apostrophe read as C1", "Kid\xC2\x92s", "Kid\xEF\xBF\xBDs"},
        {"the letter after C1 stays", "\xC2\xA0", "\xC2\xA0"},
        {"line and paragraph separators", "\xE2\x80\xA8\xE2\x80\xA9", "\xE2\x90\xA4\xE2\x90\xA4"},
        {"a cut sequence at the end stays", "a\xC2", "a\xC2"},
        {"empty", "", ""},
        // Marks that turn or hide text become visible, and the name is isolated.
        {"right-to-left override",
         "abc\xE2\x80\xAE"
         "fed",
         "\xE2\x81\xA8"
         "abc\xEF\xBF\xBD"
         "fed\xE2\x81\xA9"},
        {"pop and isolates", "\xE2\x81\xA9\xE2\x81\xA6x\xE2\x80\xAC",
         "\xE2\x81\xA8\xEF\xBF\xBD\xEF\xBF\xBDx\xEF\xBF\xBD\xE2\x81\xA9"},
        {"zero width space",
         "a\xE2\x80\x8B"
         "b",
         "\xE2\x81\xA8"
         "a\xEF\xBF\xBD"
         "b\xE2\x81\xA9"},
        {"Hebrew is isolated as it is", "\xD7\x90\xD7\x91 7",
         "\xE2\x81\xA8\xD7\x90\xD7\x91 7\xE2\x81\xA9"},
        {"Arabic letter mark", "\xD8\x9C", "\xE2\x81\xA8\xEF\xBF\xBD\xE2\x81\xA9"},
        {"joiners in emoji stay", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x94\xA7",
         "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x94\xA7"},
        {"escape", "a\x1B[2J", "a\xE2\x90\x9B[2J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KitVisible(c.text), c.shown);
    }
}

// Here characters are dropped, not replaced, and no isolates are added. Just the control itself
// goes: after an escape the printable "[2J" remains, and without its line feed "X\nset_key 111111"
// stays on one line.
TEST(KitPlain, ControlAndDirectionCharactersFromOutsideAreRemoved) {
    struct Case {
        const char* name;
        std::string text;
        std::string plain;
    };
    // Several rows test neighbours that share leading bytes: E2 80 AE goes but E2 80 94 stays, so
    // matching needs the whole sequence, and a cut E2 80 is left alone.
    const Case cases[] = {
        {"plain text stays", "Cargo 7 blue", "Cargo 7 blue"},
        {"other letters stay", "Caf\xC3\xA9 \xE2\x84\xA2 \xE2\x80\x99 \xD8\xA8",
         "Caf\xC3\xA9 \xE2\x84\xA2 \xE2\x80\x99 \xD8\xA8"},
        {"only NUL", std::string("\0", 1), ""},
        {"escape, tab, line ends and DEL", "a\x1B[2Jb\tc\r\nd\x7F", "a[2Jbcd"},
        {"a second command", "X\nset_key 111111", "Xset_key 111111"},
        {"C1 controls", "Kid\xC2\x92s\xC2\x80", "Kids"},
        {"no-break space stays",
         "a\xC2\xA0"
         "b",
         "a\xC2\xA0"
         "b"},
        {"line and paragraph separators",
         "a\xE2\x80\xA8"
         "b\xE2\x80\xA9",
         "ab"},
        {"a right-to-left override posing as another name",
         "Garage \xE2\x80\xAE"
         "egaraG",
         "Garage egaraG"},
        {"every embedding and override", "\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD", ""},
        {"marks and isolates",
         "\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8"
         "\xE2\x81\xA9",
         ""},
        {"the dash and quote beside them stay", "\xE2\x80\x94\xE2\x80\x9C\xE2\x81\xA0",
         "\xE2\x80\x94\xE2\x80\x9C\xE2\x81\xA0"},
        {"a cut sequence at the end stays", "a\xE2\x80", "a\xE2\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KitPlain(c.text), c.plain);
    }
}
