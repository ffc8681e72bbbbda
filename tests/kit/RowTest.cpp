// Row: what it shows, in which order, and who gets a touch.
#include "kit/Row.h"

#include "Harness.h"
#include "kit/Parts.h"
#include "ui/Colours.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Switch.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// Shows the view alone in the window at a phone's width.
QWidget* Place(UiHarness& phone, QWidget* view) {
    // The window owns the view from here on. Qt hides a widget when its parent changes, so show()
    // has to come after this.
    view->setParent(&phone.window());
    // The height is asked for the very width the view gets, so that wrapped text has its room.
    view->setGeometry(0, 0, 358, view->heightForWidth(358));
    view->show();
    phone.settle();
    return view;
}

TEST(Row, ShowsTheValueBeforeTheTrailAndTheArrowLast) {
    UiHarness phone;
    QWidget* row = Place(phone, Row::row()
                                    .icon("clock.fill", UiSystemGray())
                                    .title("Schedule")
                                    .subtitle("Two windows")
                                    .value("On now")
                                    .trail(PartsChip("Now", UiSystemGreen()))
                                    .arrow()
                                    .content());
    // The arrow has no text, so it is missing from this list and is found by its object name
    // below.
    EXPECT_EQ(UiHarness::texts(row), (Texts{"Schedule", "Two windows", "On now", "Now"}));
    QWidget* value = UiHarness::find(row, "On now");
    QWidget* chip = row->findChild<QWidget*>("chip");
    QWidget* arrow = row->findChild<QWidget*>("arrow");
    // The order of the texts alone does not prove their places, so the edges are compared too.
    // geometry() is in the parent's coordinates, which the three views must share for this to mean
    // anything.
    EXPECT_LT(value->geometry().right(), chip->geometry().left());
    EXPECT_LT(chip->geometry().right(), arrow->geometry().left());
    EXPECT_GE(row->height(), 52);
}

TEST(Row, ALongValueIsShortenedInItsMiddle) {
    UiHarness phone;
    const std::string address = "4E8F1E58-0052-4110-A400-8451B2CF4D5D-4E8F1E58-0052-4110";
    QWidget* row = Place(phone, Row::row().title("Address").value(address).content());
    auto* value = qobject_cast<UiLabel*>(UiHarness::find(row, address));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->lines(), 1);
    // text() still returns the whole address, so a label narrower than that text must be showing a
    // shortened one. Finding the label by the full address relies on the same thing.
    EXPECT_LT(value->width(), value->fontMetrics().horizontalAdvance(value->text()));
    EXPECT_GE(value->width(), 44);
    // The margin on the right is kept: in a row 358 wide the value may reach 342 at most.
    EXPECT_LE(value->geometry().right(), row->width() - 16);
}

// A title that keeps its end stays on one line beside a chip on a narrow phone, however long the
// words before it run, and shows the part that tells such rows apart.
TEST(Row, ATitleThatKeepsItsEndIsShortenedInItsMiddle) {
    UiHarness phone;
    const std::string title = "Kerbsentinel-Steuergeräteverbindung …F5A01";
    QWidget* row = Place(phone, Row::row()
                                    .icon("cpu", UiSystemGray())
                                    .title(title)
                                    .keepEnd()
                                    .subtitle("In unmittelbarer Nähe")
                                    .trail(PartsChip("Hinzufügen", UiSystemBlue()))
                                    .content());
    // Place laid the row out at 358. The narrower width needs its height asked anew and a second
    // settling before the label is measured.
    row->setGeometry(0, 0, 328, row->heightForWidth(328));
    phone.settle();
    auto* label = qobject_cast<UiLabel*>(UiHarness::find(row, title));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->lines(), 1);
    // One line of the font plus 2 points of slack; a title wrapped to two lines would be taller.
    EXPECT_LE(label->height(), label->fontMetrics().height() + 2);
    // shownText() is what is left after shortening, while text() stays whole. As both the
    // beginning and the end survive, the cut must lie between them.
    const QString shown = label->shownText();
    EXPECT_NE(shown, label->text());
    EXPECT_TRUE(shown.endsWith("F5A01")) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("Kerb")) << shown.toStdString();
}

// Beside a long value, a title of a few words stays whole on one line at a card's width on a
// phone (German titles run long), and a longer one keeps its longest word whole; the value gives
// way.
TEST(Row, AShortTitleStaysWholeBesideALongValue) {
    struct Case {
        const char* title;
        const char* value;
        // True asks for room for the whole title, false only for its widest word.
        bool oneLine;
    };
    const Case cases[] = {
        {"Eingebaut in", "m0robot X2 0932 (Courtyard scooter)", true},
        {"Built into", "m0robot X2 0932 (Courtyard scooter)", true},
        {"Adresse", "4E8F1E58-0052-4110-A400-8451B2CF4D5D", true},
        {"Schlüssel auf diesem Telefon", "••••••", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A new harness for each case, so no row of an earlier case is left in the window.
        UiHarness phone;
        QWidget* row = Row::row()
                           .icon("pencil", UiSystemGray())
                           .title(c.title)
                           .value(c.value)
                           .arrow()
                           .content();
        row->setParent(&phone.window());
        row->setGeometry(0, 0, 328, row->heightForWidth(328));
        row->show();
        phone.settle();
        auto* shown = qobject_cast<UiLabel*>(UiHarness::find(row, c.title));
        ASSERT_NE(shown, nullptr);
        const QFontMetrics metrics = shown->fontMetrics();
        int needed = 0;
        // Takes the widest word, not the sum: "Schlüssel auf diesem Telefon" splits into four
        // words and may wrap between them. For a one-line case the next step replaces this with
        // the width of the full title.
        for (const QString& word : shown->text().split(' '))
            needed = std::max(needed, metrics.horizontalAdvance(word));
        if (c.oneLine) needed = metrics.horizontalAdvance(shown->text());
        EXPECT_GE(shown->width(), needed);
        QWidget* value = row->findChild<QWidget*>("value");
        ASSERT_NE(value, nullptr);
        // The value gives way to the title, but at least 44 points of it remain.
        EXPECT_GE(value->width(), 44);
    }
}

// The trail decides what view() returns. With a switch the row is no tap control and the action
// given to view() does not run; with a chip the whole row becomes one control that runs it.
TEST(Row, AControlTrailKeepsItsTouchesAndAChipTrailDoesNot) {
    UiHarness phone;
    int taps = 0;
    auto* parking = new UiSwitch(false);
    QWidget* withSwitch =
        Row::row().title("The gateway is built into it").trail(parking).view([&] { ++taps; });
    EXPECT_EQ(qobject_cast<KitTapControl*>(withSwitch), nullptr);
    Place(phone, withSwitch);
    // tap() returns false here: touching the title reaches no action, although one was given.
    ASSERT_TRUE(phone.tap("The gateway is built into it", withSwitch) == false);
    // The point is in the switch's own coordinates, so the touch goes to the switch directly and
    // not through the row.
    phone.press(parking, parking->rect().center());
    phone.release(parking, parking->rect().center());
    EXPECT_TRUE(parking->isOn());
    EXPECT_EQ(taps, 0);
    // Both rows are placed at the window's top left corner, so the first is discarded before the
    // second goes there.
    UiDiscard(withSwitch);

    QWidget* withChip = Row::row()
                            .icon("bicycle", UiSystemGray())
                            .title("Cargo 7")
                            .trail(PartsChip("This one", PartsTint()))
                            .view([&] { ++taps; });
    ASSERT_NE(qobject_cast<KitTapControl*>(withChip), nullptr);
    // The row is announced by its title alone, without the chip's text.
    EXPECT_EQ(withChip->accessibleName(), "Cargo 7");
    Place(phone, withChip);
    // The touch is aimed at the chip and still runs the row's action, once.
    EXPECT_TRUE(phone.tap("This one", withChip));
    EXPECT_EQ(taps, 1);

    // No action: the bare row.
    EXPECT_EQ(qobject_cast<KitTapControl*>(Row::row().title("Kind").view(nullptr)), nullptr);
}

TEST(Row, WithoutASymbolTheTextStartsAtTheMargin) {
    UiHarness phone;
    QWidget* plain = Place(phone, Row::row().title("Name").value("Gateway 1").content());
    EXPECT_EQ(plain->findChild<QWidget*>("icon"), nullptr);
    EXPECT_EQ(UiHarness::find(plain, "Name")->mapTo(plain, QPoint(0, 0)).x(), 16);

    // An invalid colour stands for no choice; the square then falls back to system gray, as
    // checked below.
    QWidget* icon = Place(phone, Row::row().icon("pencil", QColor()).title("Name").content());
    auto* square = qobject_cast<UiView*>(icon->findChild<QWidget*>("icon"));
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->size(), QSize(30, 30));
    EXPECT_EQ(square->backgroundColour(), UiSystemGray());
    // Margin, square and gap add up: 16 + 30 + 12 puts the text at 58, against 16 for the row
    // without a symbol.
    EXPECT_EQ(UiHarness::find(icon, "Name")->mapTo(icon, QPoint(0, 0)).x(), 16 + 30 + 12);
}

TEST(Row, ACellHoldsTheRowContent) {
    UiHarness phone;
    // Kept as a cell pointer, because Place returns a plain QWidget.
    UiTableCell* cell = Row::row().title("Find gateways nearby").bold().cell();
    EXPECT_EQ(UiHarness::texts(Place(phone, cell)), Texts{"Find gateways nearby"});
    auto* title = qobject_cast<UiLabel*>(UiHarness::find(cell, "Find gateways nearby"));
    EXPECT_TRUE(title->font().bold());
}

} // namespace
