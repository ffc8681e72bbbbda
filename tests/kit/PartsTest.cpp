// The building blocks: kinds, the status colour, and the blocks' shapes.
#include "kit/Parts.h"

#include "Harness.h"
#include "fleet/Fleet.h"
#include "link/Gateway.h"
#include "screens/StatusLine.h"
#include "sim/World.h"
#include "texts/Text.h"
#include "ui/Colours.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// Makes the harness window the parent, which in Qt also means the window deletes the view, then
// fixes the size and lets the layout settle so that positions and heights can be measured. The
// height follows the width where the view supports that, and is the size hint otherwise. The same
// pointer comes back, so a call can wrap the factory that builds the view. Views placed earlier
// stay in the window at the same corner, so checks look inside the returned view, not the window.
QWidget* Place(UiHarness& phone, QWidget* view, int width = 358) {
    view->setParent(&phone.window());
    view->setGeometry(0, 0, width,
                      view->hasHeightForWidth() ? view->heightForWidth(width)
                                                : view->sizeHint().height());
    view->show();
    phone.settle();
    return view;
}

// Only the exact lower-case word "scooter" selects the scooter. A missing kind, the capitalised
// "Scooter" and the unknown "car" all fall back to the bicycle.
TEST(Parts, KindsAreBikesUnlessTheyAreScooters) {
    struct Case {
        std::optional<std::string> kind;
        const char* icon;
        const char* name;
    };
    const Case cases[] = {
        {std::nullopt, "bicycle", "e-bike"}, {"bike", "bicycle", "e-bike"},
        {"Scooter", "bicycle", "e-bike"},    {"car", "bicycle", "e-bike"},
        {"scooter", "scooter", "e-scooter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.value_or("none"));
        EXPECT_EQ(PartsIcon(c.kind), c.icon);
        EXPECT_EQ(PartsKindName(c.kind), c.name);
    }
}

TEST(Parts, TheStatusLineShowsTheConnectionInItsColour) {
    UiHarness phone;
    EXPECT_EQ(PartsStatusColour(), UiSystemGray());
    // Set before the line is built, so that the text it shows is known.
    Gateway::setStatus("Disconnected");
    QWidget* line = Place(phone, PartsStatusLine());
    EXPECT_EQ(UiHarness::texts(line), Texts{"Disconnected"});
    auto* dot = qobject_cast<UiView*>(line->findChild<QWidget*>("statusDot"));
    EXPECT_EQ(dot->backgroundColour(), UiSystemGray());
    EXPECT_EQ(dot->size(), QSize(8, 8));

    // Connecting, then connected, to a simulated gateway.
    SimWorld world;
    world.install();
    SimGatewaySetup setup;
    // The simulated gateway and the Fleet entry below share this identifier; that is how the app's
    // gateway and the simulated one match.
    setup.identifier = "9A1C5F00-0000-4000-8000-00000000A001";
    setup.nearby = {{"Cargo 7", "D1:00:00:00:00:01"}};
    world.addGateway(setup);
    Fleet::add(setup.identifier, std::nullopt);
    Gateway::connect();
    // The moments are cumulative on the virtual clock: at 0.2 s the connection is under way, at
    // 3.2 s it stands. The ASSERTs stop the test if a state was not reached, so a colour is not
    // judged in the wrong state.
    phone.advance(0.2);
    ASSERT_TRUE(Gateway::connecting());
    EXPECT_EQ(PartsStatusColour(), UiSystemOrange());
    phone.advance(3);
    ASSERT_TRUE(Gateway::connected());
    EXPECT_EQ(PartsStatusColour(), UiSystemGreen());
}

TEST(Parts, RowsHaveOneSeparatorBetweenEachTwo) {
    UiHarness phone;
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        std::vector<QWidget*> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back(KitLabel("Row", UiTextStyle::Body));
        QWidget* card = Place(phone, PartsRows(rows));
        // The search covers the whole subtree. One row gives 0 separators, two give 1 and three
        // give 2, so none may follow the last row.
        EXPECT_EQ(card->findChildren<QWidget*>("separator").size(), n - 1);
        EXPECT_EQ(qobject_cast<UiView*>(card)->cornerRadius(), 26);
    }
}

TEST(Parts, APromptEndsWithWhatItHas) {
    UiHarness phone;
    QWidget* textOnly = Place(phone, PartsPrompt("No vehicle is registered yet",
                                                 "Let the gateway look for them.", nullptr));
    EXPECT_EQ(UiHarness::texts(textOnly),
              (Texts{"No vehicle is registered yet", "Let the gateway look for them."}));

    QWidget* button = KitButton("Go to Vehicles", std::nullopt, "tinted", nullptr);
    QWidget* noText = Place(phone, PartsPrompt("Not registered", std::nullopt, button));
    EXPECT_EQ(UiHarness::texts(noText), (Texts{"Not registered", "Go to Vehicles"}));
    QWidget* title = UiHarness::find(noText, "Not registered");
    // Both positions are mapped into the prompt, since title and button may have different
    // parents. The gap runs from the title's bottom to the button's top: a title at y 20 with
    // height 22 puts the button at 60.
    EXPECT_EQ(button->mapTo(noText, QPoint(0, 0)).y() -
                  (title->mapTo(noText, QPoint(0, 0)).y() + title->height()),
              18);
}

TEST(Parts, GapsHeroesChipsAndTiles) {
    UiHarness phone;
    UiStack* empty = KitVStack({}, 0);
    PartsGap(empty, 16); // nothing to put space after
    EXPECT_TRUE(empty->arrangedSubviews().empty());
    QWidget* first = KitLabel("a", UiTextStyle::Body);
    empty->addArrangedSubview(first);
    PartsGap(empty, 16);
    // The gap belongs to the view that was last when PartsGap ran.
    EXPECT_EQ(empty->spacingAfter(first), 16);
    // This stack was never placed in the window, so the test deletes it itself.
    delete empty;

    QWidget* hero = Place(phone, PartsHero("bicycle", PartsTint(), "City bike", ""));
    // The empty last argument adds no text: the title stands alone in the list.
    EXPECT_EQ(UiHarness::texts(hero), Texts{"City bike"});
    EXPECT_EQ(hero->findChild<QWidget*>("badge")->size(), QSize(60, 60));

    QWidget* chip = Place(phone, PartsChip("Connected", UiSystemGreen()), 120);
    EXPECT_GE(chip->height(), 28);
    EXPECT_EQ(qobject_cast<UiView*>(chip)->backgroundColour(), UiWithAlpha(UiSystemGreen(), 0.15));

    // A prominent tile on a light tint shows its title in the dark ink.
    phone.window().setTintColour(QColor(255, 214, 10));
    int taps = 0;
    QWidget* tile = Place(phone, PartsTile("lock.fill", "Lock", true, [&] { ++taps; }), 170);
    auto* title = UiHarness::first<UiLabel>(tile);
    ASSERT_NE(title, nullptr);
    // Lightness runs from 0 to 1, so this asks for a nearly black ink without fixing its exact
    // value.
    EXPECT_LT(title->textColour().lightnessF(), 0.2);
    EXPECT_EQ(tile->accessibleName(), "Lock");
    EXPECT_TRUE(phone.tap("Lock", tile));
    EXPECT_EQ(taps, 1);
}

} // namespace
