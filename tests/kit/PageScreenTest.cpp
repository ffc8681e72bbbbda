// The page screen base: one column, filled anew on every refresh and keeping the blocks that keep
// their shape, following GatewayChanged only while visible.
#include "kit/PageScreen.h"

#include "Harness.h"
#include "kit/Parts.h"
#include "kit/Row.h"
#include "platform/Notifications.h"
#include "ui/Colours.h"
#include "ui/Segmented.h"
#include "ui/Switch.h"

#include <QApplication>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Puts the number of the current fill into the button's title, so the text on screen tells which
// fill is showing.
class Page final : public PageScreen {
public:
    void fill(UiStack* column) override {
        ++fills;
        column->addArrangedSubview(PartsHeading("Charging port"));
        column->addArrangedSubview(
            KitButton("Switch " + std::to_string(fills), std::nullopt, "tinted", [] {
                // A tap that rebuilds the page it sits on.
                Notifications::post(GatewayChanged);
            }));
    }
    int fills = 0;
};

TEST(PageScreen, RefreshLeavesExactlyOneColumn) {
    UiHarness phone;
    auto* page = new Page;
    // This call must not count: the loop below relies on show() making the first fill, and its
    // five refreshes then lead to "Switch 6".
    page->refresh(); // before the view is loaded: nothing
    EXPECT_EQ(page->fills, 0);
    phone.show(page);
    for (int i = 0; i < 5; ++i)
        page->refresh();
    phone.settle();
    EXPECT_EQ(page->scroll()->documents().size(), 1);
    EXPECT_EQ(page->scroll()->documents().front(), page->column());
    EXPECT_EQ(UiHarness::texts(page), (std::vector<std::string>{"Charging port", "Switch 6"}));

    // The column's margins: 8 above, 16 at the sides, 24 below.
    EXPECT_EQ(page->column()->layoutMargins(), QMargins(16, 8, 16, 24));
    EXPECT_EQ(page->column()->width(), page->scroll()->viewport()->width());
}

// The button's action posts GatewayChanged, so the page is refilled while that action is still
// running. One fill on showing and one for each tap make 3.
TEST(PageScreen, ATapMayRebuildThePageItIsOn) {
    UiHarness phone;
    auto* page = new Page;
    phone.show(page);
    ASSERT_TRUE(phone.tap("Switch 1"));
    ASSERT_TRUE(phone.tap("Switch 2"));
    EXPECT_EQ(page->fills, 3);
    EXPECT_EQ(page->scroll()->documents().size(), 1);
    EXPECT_EQ(UiHarness::texts(page).back(), "Switch 3");
}

TEST(PageScreen, FollowsChangesOnlyWhileVisible) {
    UiHarness phone;
    auto* page = new Page;
    UiNavigation* stack = phone.show(page);
    EXPECT_EQ(page->fills, 1);
    // The refresh happens inside post(): fills is read straight afterwards, with no settle()
    // between.
    Notifications::post(GatewayChanged);
    EXPECT_EQ(page->fills, 2);
    stack->push(new Page);
    Notifications::post(GatewayChanged);
    EXPECT_EQ(page->fills, 2);
    // Coming back refreshes once by itself, from 2 to 3, whatever was posted while the page was
    // covered.
    stack->pop();
    EXPECT_EQ(page->fills, 3);
    phone.settle();
    EXPECT_EQ(page->scroll()->documents().size(), 1);
}

// A page whose blocks follow its fields, as a gateway's page follows the gateway.
class Board final : public PageScreen {
public:
    // Reads the fields afresh each time, so a test changes them first and then posts or refreshes.
    // An empty button title puts a prompt in the button's place.
    void fill(UiStack* column) override {
        column->addArrangedSubview(PartsHeading(heading));
        if (note) column->addArrangedSubview(PartsNote("A note"));
        Row row = Row::row().icon("bolt.fill", iconColour).title("Charging").value(value);
        if (subtitle) row.subtitle("Reported");
        // The handler copies value as it was at this fill. What it logs therefore tells which
        // fill's handler ran, which matters when a refresh keeps the view.
        column->addArrangedSubview(
            PartsRows({row.trail(PartsChip(chip, UiSystemGreen())).view([this, value = value] {
                taps.push_back(value);
            })}));
        if (button.empty()) {
            column->addArrangedSubview(PartsPrompt("Connected", std::nullopt, nullptr));
        } else {
            // The title is copied because the action changes button itself; the tests on title
            // below still see what was pressed.
            column->addArrangedSubview(
                KitButton(button, std::nullopt, "filled", [this, title = button] {
                    taps.push_back(title);
                    if (title == "Connect") button.clear();
                    if (title == "Lock" || title == "Unlock")
                        button = title == "Lock" ? "Unlock" : "Lock";
                    // Last in the action, since it may replace this very button and its handler;
                    // nothing captured is used after it.
                    refresh();
                }));
        }
        if (controls) {
            auto* port = new UiSegmented({"Off", "On"});
            // Set before the handler is attached, so filling the page cannot log a tap.
            port->setSelectedIndex(relay);
            port->setValueChanged([this, value = value](int index) {
                taps.push_back("relay " + std::to_string(index) + " " + value);
            });
            auto* builtIn = new UiSwitch(on);
            builtIn->setValueChanged([this, value = value](bool now) {
                taps.push_back(std::string(now ? "on " : "off ") + value);
            });
            column->addArrangedSubview(
                PartsRows({Row::row().title("Relay").trail(port).view(nullptr),
                           Row::row().title("Built in").trail(builtIn).view(nullptr)}));
        }
        for (int i = 0; i < notes; ++i)
            column->addArrangedSubview(PartsNote("Note " + std::to_string(i)));
    }

    std::string heading = "Charging port";
    bool note = false;
    bool subtitle = false;
    QColor iconColour = UiSystemGray();
    std::string value = "Off";
    std::string chip = "Idle";
    std::string button = "Connect";
    // How many note blocks end the page; a large number makes it long enough to scroll.
    int notes = 0;
    bool controls = false;
    int relay = 0;
    bool on = false;
    // What was pressed, in order. Rows log their value, the relay and the switch their new state
    // and the value, buttons their title.
    std::vector<std::string> taps;
};

using Texts = std::vector<std::string>;

TEST(PageScreen, ARefreshOfTheSameShapeKeepsTheViewsAndShowsTheNewTexts) {
    UiHarness phone;
    auto* page = new Board;
    page->button = "Lock";
    page->controls = true;
    phone.show(page);
    const std::vector<QWidget*> blocks = page->column()->arrangedSubviews();
    // Counts the widgets of the whole application. The same count after settle() means that the
    // refresh left no extra ones behind.
    const qsizetype widgets = QApplication::allWidgets().size();
    auto* port = UiHarness::first<UiSegmented>(page->column());
    auto* builtIn = UiHarness::first<UiSwitch>(page->column());

    page->heading = "Charging port 2";
    page->value = "On";
    page->chip = "Charging";
    page->iconColour = UiSystemGreen();
    page->button = "Unlock";
    page->relay = 1;
    page->on = true;
    Notifications::post(GatewayChanged);
    phone.settle();

    EXPECT_EQ(page->column()->arrangedSubviews(), blocks);
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    const Texts texts = UiHarness::texts(page);
    // Only the first five texts are compared; those of the relay and switch rows come after them.
    EXPECT_EQ(Texts(texts.begin(), texts.begin() + 5),
              (Texts{"Charging port 2", "Charging", "On", "Charging", "Unlock"}));
    EXPECT_EQ(UiHarness::first<UiSegmented>(page->column()), port);
    EXPECT_EQ(port->selectedIndex(), 1);
    EXPECT_EQ(UiHarness::first<UiSwitch>(page->column()), builtIn);
    EXPECT_TRUE(builtIn->isOn());
    EXPECT_EQ(page->column()->findChild<UiView*>("icon")->backgroundColour(), UiSystemGreen());
    // The chip carries its text and colour joined in this property, so it has to be brought up to
    // date along with what is drawn.
    EXPECT_EQ(page->column()->findChild<QWidget*>("chip")->property(RowSameAs),
              QString("Charging") + UiSystemGreen().name(QColor::HexArgb));
    EXPECT_EQ(UiHarness::find(page->view(), "Unlock")->accessibleName(), "Unlock");
    // The kept controls do what the new ones would.
    ASSERT_TRUE(phone.tap("Charging"));
    // The value logged must be "On", from the latest fill; a handler left over from the first
    // would log "Off". The switch was turned on by the refresh, so pressing it gives "off On".
    port->choose(0);
    builtIn->press();
    ASSERT_TRUE(phone.tap("Unlock"));
    EXPECT_EQ(page->taps, (Texts{"On", "relay 0 On", "off On", "Unlock"}));
    EXPECT_NE(UiHarness::find(page->view(), "Lock"), nullptr);
}

TEST(PageScreen, ARefreshThatChangesTheShapeShowsTheNewBlocksInOrder) {
    // The steps build on one another: each starts from the page the one before it left.
    struct Step {
        const char* change;
        void (*apply)(Board&);
        Texts texts;
        std::vector<bool> kept; // per block of the page after the step: the one shown before
    };
    // Kept means the same view at the same index. When the note comes in at index 1, the row moves
    // from 1 to 2 and counts as false, and only the heading stays true.
    const Step steps[] = {
        {"a block comes in the middle",
         [](Board& b) { b.note = true; },
         {"Charging port", "A note", "Charging", "Off", "Idle", "Connect"},
         {true, false, false, false}},
        {"blocks come at the end",
         [](Board& b) { b.notes = 2; },
         {"Charging port", "A note", "Charging", "Off", "Idle", "Connect", "Note 0", "Note 1"},
         {true, true, true, true, false, false}},
        {"a row gains a subtitle",
         [](Board& b) { b.subtitle = true; },
         {"Charging port", "A note", "Charging", "Reported", "Off", "Idle", "Connect", "Note 0",
          "Note 1"},
         {true, true, false, true, true, true}},
        {"a button becomes a prompt",
         [](Board& b) { b.button.clear(); },
         {"Charging port", "A note", "Charging", "Reported", "Off", "Idle", "Connected", "Note 0",
          "Note 1"},
         {true, true, true, false, true, true}},
        {"blocks go",
         [](Board& b) {
             b.note = false;
             b.notes = 0;
         },
         {"Charging port", "Charging", "Reported", "Off", "Idle", "Connected"},
         {true, false, false}},
    };
    UiHarness phone;
    auto* page = new Board;
    phone.show(page);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        const std::vector<QWidget*> before = page->column()->arrangedSubviews();
        step.apply(*page);
        Notifications::post(GatewayChanged);
        phone.settle();
        EXPECT_EQ(UiHarness::texts(page), step.texts);
        const std::vector<QWidget*> after = page->column()->arrangedSubviews();
        // Stops the test here on a mismatch, as the loop below indexes kept by the blocks found.
        ASSERT_EQ(after.size(), step.kept.size());
        // A page that grew has blocks with nothing before them: going from 4 to 6, blocks 4 and 5
        // count as not kept.
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(i < before.size() && after[i] == before[i], step.kept[i]) << "block " << i;
        // Laid out top to bottom, the column as high as its blocks.
        for (std::size_t i = 1; i < after.size(); ++i)
            EXPECT_GT(after[i]->y(), after[i - 1]->y());
        // Matters most after the last step, where a column that kept its old height would leave a
        // gap below.
        EXPECT_EQ(page->column()->height(), page->column()->sizeHint().height());
    }
}

TEST(PageScreen, AControlWhoseTapChangesItsBlockIsFreedOnlyAfterwards) {
    UiHarness phone;
    auto* page = new Board;
    phone.show(page);
    // A QPointer turns null when its widget is deleted, so the check at the end can ask about the
    // button without touching freed memory.
    const QPointer<QWidget> connect = UiHarness::find(page->view(), "Connect");
    ASSERT_TRUE(phone.tap("Connect"));
    EXPECT_EQ(page->taps, Texts{"Connect"});
    // The new block already shows before settle(); the old button has to be gone only after it.
    EXPECT_EQ(UiHarness::texts(page).back(), "Connected");
    phone.settle();
    EXPECT_TRUE(connect.isNull());
}

TEST(PageScreen, TheFocusAndTheScrollPositionStayThroughRefreshes) {
    UiHarness phone;
    auto* page = new Board;
    // "Lock" turns into "Unlock" and the block keeps its shape. "Connect" would turn into a
    // prompt, leaving no button to hold the focus.
    page->button = "Lock";
    page->notes = 40;
    phone.show(page);
    QScrollBar* scroll = page->scroll()->verticalScrollBar();
    // A scroll bar clamps to its maximum, so on a shorter page 300 would not be reached and the
    // last check would mean nothing.
    ASSERT_GT(scroll->maximum(), 300);
    scroll->setValue(300);
    QWidget* lock = UiHarness::find(page->view(), "Lock");
    lock->setFocus(Qt::TabFocusReason);

    // A gateway's answer changes the texts, then a keyboard user presses the button, whose
    // action changes its title and refreshes the page.
    page->value = "On";
    Notifications::post(GatewayChanged);
    phone.settle();
    // No widget is named: the key reaches the button only if the focus outlived the refresh just
    // before.
    phone.key(Qt::Key_Space);
    phone.settle();
    // The title is logged before it changes, hence "Lock" here while the same widget now reads
    // "Unlock".
    EXPECT_EQ(page->taps, Texts{"Lock"});
    EXPECT_EQ(phone.focus(), lock);
    EXPECT_EQ(lock->accessibleName(), "Unlock");
    EXPECT_EQ(scroll->value(), 300);
}

} // namespace
