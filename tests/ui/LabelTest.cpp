// A label keeps "e-bike" and "e-scooter" whole at a line end, and still reads as written.
#include "ui/Label.h"

#include "Harness.h"
#include "ui/Fonts.h"

#include <gtest/gtest.h>

TEST(Label, ShowsTheVehicleWordsWithANonBreakingHyphen) {
    UiHarness phone; // the app's fonts
    struct Case {
        const char* written;
        const char* shown;
    };
    const Case cases[] = {
        {"the e-bike or e-scooter it is built into",
         "the e\u2011bike or e\u2011scooter it is built into"},
        {"E-Bike oder E-Scooter", "E\u2011Bike oder E\u2011Scooter"},
        {"re-bike, e-bikes, one-e-mail", "re-bike, e\u2011bikes, one-e-mail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        UiLabel label(c.written, UiSystemFont(15, QFont::Normal), Qt::black);
        EXPECT_EQ(label.text().toStdString(), c.shown);
        EXPECT_EQ(label.textString(), c.written);
        // Read out as written.
        EXPECT_EQ(label.accessibleName().isEmpty() ? label.text().toStdString()
                                                   : label.accessibleName().toStdString(),
                  c.written);
        label.setTextString(c.written);
        EXPECT_EQ(label.text().toStdString(), c.shown);
    }
}
