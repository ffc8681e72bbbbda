// Names from a gateway as the user sees them: every control character visible.
#include "texts/Visible.h"

#include <gtest/gtest.h>

TEST(KitVisible, ControlCharactersBecomeVisibleSymbols) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KitVisible(c.text), c.shown);
    }
}
