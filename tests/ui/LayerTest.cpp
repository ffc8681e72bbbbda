// The phone layer as a user meets it with a keyboard, a mouse and a window: focus and keys in
// alerts, nothing under a presentation reacting, drag scrolling, the window's size on any screen,
// narrow rows, the app ending on a signal, and pushed screens that hide the tab bar.
#include "Harness.h"
#include "kit/Dialogs.h"
#include "kit/ListScreen.h"
#include "kit/PageScreen.h"
#include "kit/Parts.h"
#include "kit/Views.h"
#include "platform/KeyValueStore.h"
#include "ui/Animate.h"
#include "ui/Button.h"
#include "ui/Colours.h"
#include "ui/ScrollView.h"
#include "ui/View.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QScroller>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// `count` tappable rows, each with a chip; taps are recorded.
class Rows final : public ListScreen {
public:
    // Each row's text is `title` plus its index, so the default gives "Row 0", "Row 1" and so on.
    // The screen's own title is fixed at "Gateways", which other tests look for in the bar and on
    // the tab.
    explicit Rows(int count, std::string title = "Row") : _count(count), _title(std::move(title)) {
        setTitle("Gateways");
    }

    int sections() override { return 1; }
    int rows(int) override { return _count; }
    Row cell(int, int row) override {
        return Row::row()
            .icon("cpu", UiSystemGray())
            .title(_title + " " + std::to_string(row))
            .bold()
            .subtitle("In Trek")
            .trail(PartsChip("Connecting", UiSystemOrange()))
            .arrow();
    }
    // The section is dropped because there is only one. An entry is the row's index, so two taps
    // on row 1 read {1, 1}.
    void tap(int, int row) override { taps.push_back(row); }

    std::vector<int> taps;

private:
    int _count;
    std::string _title;
};

// A long page of notes.
class LongPage final : public PageScreen {
public:
    // Forty notes make the page taller than the screen, which the drag test needs to scroll it by
    // 200 pixels or more.
    void fill(UiStack* column) override {
        for (int i = 0; i < 40; ++i)
            column->addArrangedSubview(PartsNote("Note " + std::to_string(i)));
    }
};

// A page of as many notes as it is told.
class GrowingPage final : public PageScreen {
public:
    // Read when `fill` runs, so a new value shows only after `refresh()`. The starting two notes
    // must fit on the screen without scrolling.
    int notes = 2;
    void fill(UiStack* column) override {
        for (int i = 0; i < notes; ++i)
            column->addArrangedSubview(PartsNote("Note " + std::to_string(i)));
    }
};

// The answer of the last prompt. `nullopt` means the confirm callback has not run, which is
// different from an empty string that was confirmed.
std::optional<std::string> Asked;

// Puts up the key prompt on whichever screen is on top at that moment and leaves the result in
// `Asked`. The callback runs later, when the prompt is confirmed.
void AskKey() {
    // Cleared first, or the key from an earlier prompt could pass for the answer to this one.
    Asked.reset();
    KitAsk(KitTop(), "Authentication Required", "Enter that gateway's key.", "Enter Key", "",
           "Connect", true, [](const std::string& key) { Asked = key; });
}

TEST(Keyboard, APromptTakesTypingReturnEscapeAndTab) {
    UiHarness phone;
    phone.show(new Rows(3));

    // Typing goes to the field at once; return confirms.
    AskKey();
    ASSERT_NE(phone.alert(), nullptr);
    // The pointer belongs to this prompt only. A later `AskKey()` makes another alert, so its
    // field has to be fetched again.
    QLineEdit* field = phone.alert()->textFields().front();
    EXPECT_EQ(phone.focus(), field);
    phone.typeKeys("123456");
    EXPECT_EQ(field->text(), "123456");
    phone.key(Qt::Key_Return);
    EXPECT_EQ(phone.alert(), nullptr);
    EXPECT_EQ(Asked, "123456");

    // Escape cancels.
    AskKey();
    // Text is typed before escape so that `nullopt` proves the typed key was discarded, not merely
    // that there was nothing to hand over.
    phone.typeKeys("99");
    phone.key(Qt::Key_Escape);
    EXPECT_EQ(phone.alert(), nullptr);
    EXPECT_EQ(Asked, std::nullopt);

    // Tab goes round the field and the two buttons, never out of the alert; return on a
    // focused button taps it.
    AskKey();
    QWidget* alert = phone.alert()->view();
    std::vector<std::string> seen;
    // From the field, three tabs visit Cancel, Connect and the field again, whose accessible name
    // is its placeholder "Enter Key". A fourth stop anywhere would shift the list.
    for (int i = 0; i < 3; ++i) {
        phone.key(Qt::Key_Tab);
        ASSERT_NE(phone.focus(), nullptr);
        EXPECT_TRUE(alert->isAncestorOf(phone.focus()));
        seen.push_back(phone.focus()->accessibleName().toStdString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Cancel", "Connect", "Enter Key"}));
    EXPECT_EQ(phone.focus(), phone.alert()->textFields().front());
    // Two steps back from the field go to Connect and then Cancel. Return there must cancel,
    // whereas return in the field confirms, so the focused button has to win over the default one.
    phone.key(Qt::Key_Backtab);
    phone.key(Qt::Key_Backtab);
    EXPECT_EQ(phone.focus()->accessibleName().toStdString(), "Cancel");
    phone.key(Qt::Key_Return);
    EXPECT_EQ(phone.alert(), nullptr);
    EXPECT_EQ(Asked, std::nullopt);
}

TEST(Keyboard, AlertsAnswerReturnAndEscape) {
    struct Case {
        const char* name;
        // `acted` refers to the flag in the loop below. The alert's callback sets it through that
        // reference, so the loop can tell after the key whether the action ran.
        std::function<void(bool& acted)> show;
        int key;
        bool acted;
        bool stays;
    };
    const Case cases[] = {
        {"confirm, return",
         [](bool& acted) { KitConfirm(KitTop(), "Add?", "", "Add", false, [&] { acted = true; }); },
         Qt::Key_Return, true, false},
        {"confirm, escape",
         [](bool& acted) { KitConfirm(KitTop(), "Add?", "", "Add", false, [&] { acted = true; }); },
         Qt::Key_Escape, false, false},
        // Return never deletes: it waits for a deliberate tap.
        {"destructive confirm, return",
         [](bool& acted) {
             // Differs from the first confirm in its texts and in the `true` that marks it
             // destructive. With that flag, return neither runs the action nor closes the alert.
             KitConfirm(KitTop(), "Forget?", "", "Forget", true, [&] { acted = true; });
         },
         Qt::Key_Return, false, true},
        {"alert, return", [](bool&) { KitAlert(KitTop(), "Done", std::nullopt); }, Qt::Key_Return,
         false, false},
        {"alert, escape", [](bool&) { KitAlert(KitTop(), "Done", std::nullopt); }, Qt::Key_Escape,
         false, false},
        {"action sheet, escape",
         [](bool& acted) {
             // The index is ignored, so picking either option would set the flag. Escape must pick
             // neither.
             KitChoose(KitTop(), "Which?", std::nullopt, {"One", "Two"},
                       [&](int) { acted = true; });
         },
         Qt::Key_Escape, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new phone for each case, because the destructive confirm is still up when its case
        // ends and would otherwise be found by the next one.
        UiHarness phone;
        phone.show(new Rows(2));
        bool acted = false;
        c.show(acted);
        ASSERT_NE(phone.alert(), nullptr);
        // Keys go to the focused widget, so focus must be on a control inside the alert or on the
        // alert's view itself before the key is sent.
        EXPECT_TRUE(phone.alert()->view()->isAncestorOf(phone.focus()) ||
                    phone.alert()->view() == phone.focus());
        phone.key(c.key);
        EXPECT_EQ(acted, c.acted);
        EXPECT_EQ(phone.alert() != nullptr, c.stays);
    }
}

TEST(Keyboard, NothingUnderAPresentationTakesInput) {
    UiHarness phone;
    auto* rows = new Rows(3);
    phone.show(rows);
    // Row 1 rather than row 0, so the recorded index cannot be mistaken for a default of zero.
    UiTableCell* cell = rows->table()->cellAt(0, 1);
    ASSERT_NE(cell, nullptr);

    // With nothing presented, the focused row taps on space.
    cell->setFocus();
    phone.key(Qt::Key_Space);
    EXPECT_EQ(rows->taps, std::vector<int>{1});

    // While the prompt is up, keys and clicks sent to the row are lost.
    AskKey();
    EXPECT_EQ(phone.focus(), phone.alert()->textFields().front());
    for (int key : {Qt::Key_Space, Qt::Key_Return}) {
        // Sent straight to the cell, past the usual routing by focus. This shows that the row is
        // shut off even when an event reaches it, not just that focus is elsewhere.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(cell, &press);
    }
    phone.press(cell, cell->rect().center());
    phone.release(cell, cell->rect().center());
    // The single 1 is the tap made before the prompt. A key or click that got through would have
    // added another.
    EXPECT_EQ(rows->taps, std::vector<int>{1});

    // A wrong key: the prompt goes and the complaint comes; its keys stay with it, and the row
    // under it is not tapped.
    phone.typeKeys("12");
    phone.key(Qt::Key_Return);
    // The prompt's callback only stores the key, so the test raises the complaint itself, directly
    // after the prompt closes. Focus must move to the new alert and not stay on the row in
    // between.
    KitAlert(KitTop(), "Key must be 6-10 digits", std::nullopt);
    ASSERT_NE(phone.alert(), nullptr);
    EXPECT_TRUE(phone.alert()->view()->isAncestorOf(phone.focus()) ||
                phone.alert()->view() == phone.focus());
    phone.key(Qt::Key_Space);
    phone.key(Qt::Key_Return);
    EXPECT_EQ(phone.alert(), nullptr);
    // If either key had carried on to the row once the alert had gone, a second 1 would be here.
    EXPECT_EQ(rows->taps, std::vector<int>{1});

    // Then the focus is back on the row it was on.
    EXPECT_EQ(phone.focus(), cell);
}

TEST(Scrolling, DraggingScrollsAndAShortTapStillTaps) {
    struct Case {
        const char* name;
        bool page;
    };
    for (const Case c : {Case{"table", false}, Case{"page", true}}) {
        SCOPED_TRACE(c.name);
        UiHarness phone;
        auto* rows = new Rows(40);
        auto* page = new LongPage;
        QAbstractScrollArea* area = nullptr;
        if (c.page) {
            // Both screens are made up front, but only the one passed to `show` is taken over, so
            // the other is deleted here. From then on its pointer must not be used, which is why
            // the row checks below depend on `c.page`.
            delete rows;
            phone.show(page);
            area = page->scroll();
        } else {
            delete page;
            phone.show(rows);
            area = rows->table();
        }
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->verticalScrollBar()->value(), 0);
        QWidget* indicator = area->findChild<QWidget*>("scrollIndicator");
        ASSERT_NE(indicator, nullptr);
        // The indicator exists from the start but is hidden until the content moves.
        EXPECT_FALSE(indicator->isVisible());

        // The finger travels 350 pixels up. At least 200 of them must show as scrolling, which
        // leaves room for the distance used before the press counts as a drag.
        phone.drag(area->viewport(), QPoint(150, 500), QPoint(150, 150));
        EXPECT_GE(area->verticalScrollBar()->value(), 200);
        EXPECT_TRUE(indicator->isVisible());
        if (!c.page) {
            // The drag began on a row, so an entry here would mean its press had also been taken
            // as a tap.
            EXPECT_TRUE(rows->taps.empty());
        }

        // The indicator fades once the content rests.
        QScroller::scroller(area->viewport())->stop();
        phone.advance(1);
        EXPECT_FALSE(indicator->isVisible());

        if (!c.page) {
            // Row 10 has to be on screen after the drag. The checks that follow stop the test if
            // it is not, as a press on a hidden row would prove nothing.
            UiTableCell* cell = rows->table()->cellAt(0, 10);
            ASSERT_NE(cell, nullptr);
            ASSERT_TRUE(cell->isVisible());
            const QPoint at = cell->mapTo(area->viewport(), cell->rect().center());
            // The press goes to the innermost widget under the row's centre, as a real click
            // would, so a tap has to work through the row's contents and not only on the cell.
            phone.press(area->viewport()->childAt(at), cell->rect().center());
            phone.release(area->viewport()->childAt(at), cell->rect().center());
            EXPECT_EQ(rows->taps, std::vector<int>{10});
        }
    }
}

// A page of tall tiles, each a tap area; taps are recorded.
class TilePage final : public PageScreen {
public:
    void fill(UiStack* column) override {
        // Twelve tiles of 120 pixels come to 1440 before any spacing, which gives the page enough
        // to scroll.
        for (int i = 0; i < 12; ++i) {
            auto* tile = new UiView;
            tile->setFixedHeight(120);
            // Keeps the control that `KitOnTap` returns, not the plain tile, since the control
            // carries the pressed look. `i` is captured by value so that each tile reports its own
            // index.
            tiles.push_back(KitOnTap(tile, [this, i] { taps.push_back(i); }));
            column->addArrangedSubview(tiles.back());
        }
    }
    std::vector<KitTapControl*> tiles;
    std::vector<int> taps;
};

// A drag that starts on a tile scrolls and leaves the tile as it was: the pressed look goes when
// the drag takes over, and again when a press slides off and lets go outside.
TEST(Scrolling, APressThatBecomesADragOrLeavesLetsTheTileGo) {
    UiHarness phone;
    auto* page = new TilePage;
    phone.show(page);
    QAbstractScrollArea* area = page->scroll();
    ASSERT_NE(area, nullptr);
    KitTapControl* tile = page->tiles.at(2);
    ASSERT_TRUE(tile->isVisible());

    // Points are relative to the tile, so -240 lies above its top edge. The pointer travels 300
    // pixels up and lets go well outside the tile where it started.
    phone.drag(tile, QPoint(100, 60), QPoint(100, -240));
    EXPECT_GE(area->verticalScrollBar()->value(), 150);
    EXPECT_FALSE(tile->isHighlighted());
    // The pressed look lowers the opacity. Exactly 1 shows that it was fully undone and not left
    // part way.
    EXPECT_DOUBLE_EQ(UiAlpha(tile), 1.0);
    EXPECT_TRUE(page->taps.empty());

    // Brings the content to rest before the next press, so that the second half starts on a page
    // that is not moving.
    QScroller::scroller(area->viewport())->stop();
    phone.advance(1);
    KitTapControl* other = page->tiles.at(5);
    phone.press(other, QPoint(100, 60));
    EXPECT_TRUE(other->isHighlighted());
    EXPECT_LT(UiAlpha(other), 1.0);
    // The tile is 120 high, so 400 is far below it. Letting go outside must restore the look
    // without counting as a tap.
    phone.release(other, QPoint(100, 400));
    EXPECT_DOUBLE_EQ(UiAlpha(other), 1.0);
    EXPECT_TRUE(page->taps.empty());
}

// A page that fits has nothing to drag, so it takes no scroller; it drags once it outgrows the
// screen.
TEST(Scrolling, APageDragsOnceItsContentOutgrowsTheScreen) {
    UiHarness phone;
    auto* page = new GrowingPage;
    phone.show(page);
    QAbstractScrollArea* area = page->scroll();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
    // `hasScroller` only asks. `QScroller::scroller()` would create one for the viewport and spoil
    // the check.
    EXPECT_FALSE(QScroller::hasScroller(area->viewport()));
    phone.drag(area->viewport(), QPoint(150, 300), QPoint(150, 100));
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);

    page->notes = 60;
    // Changing `notes` does nothing by itself: the page has to be filled again, and then settled
    // so that the scroll range is worked out from the new height.
    page->refresh();
    phone.settle();
    // The drag below must move by 200 or more, so the test stops here if the range is too short to
    // allow it.
    ASSERT_GE(area->verticalScrollBar()->maximum(), 300);
    phone.drag(area->viewport(), QPoint(150, 500), QPoint(150, 150));
    EXPECT_GE(area->verticalScrollBar()->value(), 200);
}

TEST(WindowFit, OpensAtAPhonesProportionsWithinTheScreen) {
    struct Case {
        const char* name;
        QRect available;
        // Empty when no earlier size is known. In that case the size comes from the screen alone.
        std::optional<QSize> remembered;
        QSize size;
    };
    // With nothing remembered, the height is capped by the screen and the width follows in
    // proportion: 728 * 390 / 844 is 336. At a height of 500 that would give 231, which is raised
    // to 320. A remembered size is not scaled: 500 by 2000 keeps its width and only loses height.
    // The smallest result is 320 by 294.
    const Case cases[] = {
        {"a large screen", QRect(0, 0, 1920, 1040), std::nullopt, QSize(390, 844)},
        {"a 768-pixel screen", QRect(0, 0, 1366, 728), std::nullopt, QSize(336, 728)},
        {"2x on a 1080 screen: never under the minimum width", QRect(0, 0, 960, 500), std::nullopt,
         QSize(320, 500)},
        {"remembered", QRect(0, 0, 1920, 1040), QSize(500, 900), QSize(500, 900)},
        {"remembered, taller than the screen", QRect(0, 0, 1920, 1040), QSize(500, 2000),
         QSize(500, 1040)},
        {"remembered under the minimum", QRect(0, 0, 1920, 1040), QSize(100, 100), QSize(320, 294)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UiWindow::FittedSize(c.available, c.remembered), c.size);
    }
}

TEST(WindowFit, KeepsTheMinimumAndRemembersTheSize) {
    // Declared before both windows, so it outlives them. The windows share no object in this test,
    // so the remembered size has to reach the second through state kept outside them.
    FakeKeyValueStore defaults;
    QSize left;
    {
        // The inner scope destroys this window before the second one is made, as between two runs
        // of the app.
        UiWindow window;
        window.fitToScreen();
        EXPECT_LE(window.height(), window.screen()->availableGeometry().height());
        EXPECT_EQ(window.minimumWidth(), 320);
        window.resize(200, 400);
        // Qt holds a resize to the minimum, so the requested 200 becomes 320.
        EXPECT_EQ(window.width(), 320);
        window.resize(360, 560);
        // Taken from the window and not written out as numbers, in case the size it really got
        // differs from the one asked for.
        left = window.size();
    }
    UiWindow again;
    again.fitToScreen();
    EXPECT_EQ(again.size(), left);
    // 360 is above the minimum and so was not clamped. It also cannot come from the phone's
    // proportions, which at a height of 560 would give 258, raised to 320.
    EXPECT_EQ(left.width(), 360);
}

TEST(NarrowWidths, ChipsKeepTheirWidthAndTitlesGiveWay) {
    UiHarness phone;
    auto* rows = new Rows(2, "Kerbsentinel gateway in the garage");
    phone.show(rows);
    // The same phone is narrowed from 390 to 320, so the second pass also shows that rows already
    // laid out adapt to a new width.
    for (const int width : {390, 320}) {
        SCOPED_TRACE(width);
        phone.window().resize(width, 844);
        phone.settle();
        UiTableCell* cell = rows->table()->cellAt(0, 0);
        ASSERT_NE(cell, nullptr);
        auto* chip = cell->findChild<QWidget*>("chip");
        ASSERT_NE(chip, nullptr);
        auto* label = chip->findChild<QLabel*>();
        // The chip and the label inside it are measured separately, because a chip could keep its
        // own width while its text was cut short.
        EXPECT_GE(chip->width(), chip->sizeHint().width());
        EXPECT_GE(label->width(), label->sizeHint().width());
        // The chip's right edge in the cell's coordinates. Without this check a chip could keep
        // its width by running out of the row.
        EXPECT_LE(chip->mapTo(cell, QPoint(chip->width(), 0)).x(), cell->width());
        // The title wraps in what is left.
        const QLabel* title = UiHarness::find(cell, "Kerbsentinel gateway in the garage 0")
                                  ? qobject_cast<QLabel*>(UiHarness::find(
                                        cell, "Kerbsentinel gateway in the garage 0"))
                                  : nullptr;
        // Null if the text is not found or if the widget holding it is not a label. Either way the
        // test stops before measuring it.
        ASSERT_NE(title, nullptr);
        // The title's right edge may touch the chip's left edge but not pass it, so a long title
        // has to wrap and not slide under the chip.
        EXPECT_LE(title->mapTo(cell, QPoint(title->width(), 0)).x(),
                  chip->mapTo(cell, QPoint(0, 0)).x());
    }
}

class Recording final : public UiApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(UiApplication&) override { return true; }
    // Counts the calls instead of setting a flag, so being told twice about one ending shows up as
    // 2.
    void willTerminate(UiApplication&) override { ++terminations; }
    int terminations = 0;
};

// Held to a readable width, centred, in a wide window; the large title starts collapsed in a short
// window and while the keyboard leaves little room. Each size is saved as a picture to look at.
TEST(WindowFit, WideWindowsCentreTheContentAndShortOnesCollapseLargeTitles) {
    UiHarness phone;
    auto* rows = new Rows(30);
    auto* page = new LongPage;
    page->setTitle("Notes");
    UiTabs* tabs = phone.showTabs({rows, page});
    UiNavigation* stack = rows->navigationController();
    ASSERT_NE(stack, nullptr);
    // Makes the folder if it is not there, then saves the window as, for example,
    // "layout-360x720.png". `KS_SCREENSHOTS` must be a string literal, since it is joined to the
    // text after it when compiled.
    const auto save = [&](const QString& name) {
        QDir().mkpath(KS_SCREENSHOTS);
        EXPECT_TRUE(phone.window().grab().save(KS_SCREENSHOTS "/layout-" + name + ".png"));
    };

    phone.window().resize(360, 720);
    phone.settle();
    save("360x720");
    // The bar's height with the large title showing. The later heights are compared with this one
    // instead of with fixed numbers.
    const int tall = stack->navigationBar()->height();
    UiTableCell* cell = rows->table()->cellAt(0, 0);
    ASSERT_NE(cell, nullptr);
    // The row leaves a margin of 16 on either side, so it is 328 wide here.
    EXPECT_EQ(cell->width(), 360 - 2 * 16);

    phone.window().resize(1920, 1080);
    phone.settle();
    save("1920x1080-rows");
    EXPECT_EQ(stack->navigationBar()->height(), tall);
    // Fetched again after the resize instead of relying on the earlier pointer, since a new layout
    // may rebuild rows.
    cell = rows->table()->cellAt(0, 0);
    const QRect box(cell->mapTo(&phone.window(), QPoint(0, 0)), cell->size());
    // A 640 column with the same margins of 16 would give rows of 608, which lies between the two
    // bounds.
    EXPECT_LE(box.width(), 640);
    EXPECT_GE(box.width(), 600);
    // Half of 1920 is 960. The 2 pixels allow for rounding when whole pixels are centred.
    EXPECT_NEAR(box.center().x(), 960, 2);
    // The page is in the second tab, so it has to be selected before it can be pictured and
    // measured at this width.
    tabs->setSelectedIndex(1);
    phone.settle();
    save("1920x1080-page");
    auto* scroll = qobject_cast<UiScrollView*>(page->scroll());
    ASSERT_NE(scroll, nullptr);
    QWidget* document = scroll->document();
    const QRect column(document->mapTo(&phone.window(), QPoint(0, 0)), document->size());
    EXPECT_LE(column.width(), 640);
    EXPECT_NEAR(column.center().x(), 960, 2);
    // `stack` belongs to the rows' tab, so that tab is selected again before its bar is measured.
    tabs->setSelectedIndex(0);

    phone.window().resize(360, 294);
    phone.settle();
    save("360x294");
    // 52 is the height the bar loses when the large title collapses. The scrolling test for large
    // titles relies on the same number.
    EXPECT_EQ(stack->navigationBar()->height(), tall - 52);

    // The keyboard up in a phone-sized window: collapsed while it shows, large once it goes.
    phone.window().resize(360, 720);
    // The keyboard covers everything from 400 down to 720, so a window tall enough for the large
    // title has only 400 pixels left. An empty rectangle, as set further down, means the keyboard
    // is gone.
    phone.window().setKeyboardRect(QRect(0, 400, 360, 320));
    phone.settle();
    EXPECT_EQ(stack->navigationBar()->height(), tall - 52);
    phone.window().setKeyboardRect(QRect());
    phone.settle();
    EXPECT_EQ(stack->navigationBar()->height(), tall);
}

TEST(Termination, SignalsEndTheAppAsClosingTheWindowDoes) {
    struct Case {
        const char* name;
        std::function<void(UiWindow&)> end;
    };
    const Case cases[] = {
        {"SIGTERM", [](UiWindow&) { std::raise(SIGTERM); }},
        {"SIGINT", [](UiWindow&) { std::raise(SIGINT); }},
        {"closing the window", [](UiWindow& window) { window.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiApplication application;
        Recording delegate;
        // The delegate owns the window, so it stays alive until the delegate goes at the end of
        // this pass.
        delegate.setWindow(std::make_unique<UiWindow>());
        delegate.window()->show();
        // Must come before the signal is raised. Without a handler, the default action of SIGTERM
        // or SIGINT ends the whole test process.
        UiQuitOnTerminationSignals();
        // A zero timer fires once the event loop runs, so the ending happens inside `UiRun`.
        // Raised before that, it would not test a running app. The references it captures stay
        // valid because `UiRun` returns before they go out of scope.
        QTimer::singleShot(0, [&] { c.end(*delegate.window()); });
        // Only a guard against a hang: the loop ends long before.
        QTimer guard;
        guard.setSingleShot(true);
        // If the ending is missed, the loop is left after ten seconds with 9, so the check for 0
        // fails and the run does not hang.
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(9); });
        guard.start(10000);
        EXPECT_EQ(UiRun(application, delegate), 0);
        // Exactly one call, whichever way the app was ended.
        EXPECT_EQ(delegate.terminations, 1);
    }
}

TEST(Pushing, ScreensThatAskHideTheTabBarAndDarkPagesKeepAReadableBar) {
    UiHarness phone;
    UiTabs* tabs = phone.showTabs({new Rows(1), new Rows(1)});
    auto* stack = qobject_cast<UiNavigation*>(tabs->screens().front());
    EXPECT_TRUE(tabs->tabBar()->isVisible());

    auto* plain = new UiScreen;
    plain->setTitle("Plain");
    stack->push(plain, false);
    phone.settle();
    EXPECT_TRUE(tabs->tabBar()->isVisible());

    auto* camera = new UiScreen;
    camera->setTitle("Scan");
    // Set before the push, so that the stack already knows it when it shows the screen.
    camera->setHidesBottomBarWhenPushed(true);
    qobject_cast<UiView*>(camera->view())->setBackgroundColour(Qt::black);
    stack->push(camera, false);
    phone.settle();
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    auto* bar = qobject_cast<UiView*>(stack->navigationBar());
    // The camera page is black while the bar's text keeps the usual label colour, so the bar needs
    // a ground of its own that reads at 4.5 to 1. A bar that took on the page's black would fail
    // in the light appearance.
    EXPECT_GE(UiContrast(UiLabelColour(), bar->backgroundColour()), 4.5);
    EXPECT_EQ(UiHarness::barTitle(stack), "Scan");

    // Uncovers the plain screen, which did not ask for the tab bar to be hidden, so the bar comes
    // back.
    stack->pop(false);
    phone.settle();
    EXPECT_TRUE(tabs->tabBar()->isVisible());
    stack->push(
        [] {
            auto* again = new UiScreen;
            again->setHidesBottomBarWhenPushed(true);
            return again;
        }(),
        false);
    // Hiding depends on the top screen of the selected tab. The second tab's root does not ask for
    // it, so the bar shows there and hides again on the way back.
    tabs->setSelectedIndex(1);
    phone.settle();
    EXPECT_TRUE(tabs->tabBar()->isVisible());
    tabs->setSelectedIndex(0);
    phone.settle();
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    stack->popToRoot(false);
    phone.settle();
    EXPECT_TRUE(tabs->tabBar()->isVisible());
}

} // namespace

namespace {

// Rows whose texts and shape a test changes between reloads.
class Changing final : public ListScreen {
public:
    int sections() override { return 1; }
    std::optional<std::string> header(int) override { return heading; }
    int rows(int) override { return 3; }
    // Builds the row from the fields as they are at that moment, so a change to them shows only
    // after `reload()`.
    Row cell(int, int row) override {
        Row made = Row::row().icon("cpu", colour).title(prefix + std::to_string(row)).arrow();
        // Only row 1 can gain a subtitle, so that one row changes shape while rows 0 and 2 stay as
        // they were.
        if (row == 1 && withSubtitle) made.subtitle("Near");
        return made.trail(PartsChip(chip, UiSystemGreen()));
    }

    std::string heading = "Your gateways";
    std::string prefix = "Gateway ";
    QColor colour = UiSystemGray();
    std::string chip = "Connected";
    bool withSubtitle = false;
};

TEST(Rebuilding, ReusesTheCellsOfRowsThatKeepTheirShape) {
    UiHarness phone;
    auto* list = new Changing;
    phone.show(list);
    // Kept to compare identities, not contents: a row that was reused has the same pointer after a
    // reload.
    const std::vector<UiTableCell*> before = {
        list->table()->cellAt(0, 0), list->table()->cellAt(0, 1), list->table()->cellAt(0, 2)};
    QWidget* chip = before[0]->findChild<QWidget*>("chip");

    // New texts and an icon colour: the same cells, chips and section header show them.
    list->heading = "Gateways";
    list->prefix = "Bike ";
    list->colour = UiSystemGreen();
    list->reload();
    phone.settle();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list->table()->cellAt(0, row), before[static_cast<std::size_t>(row)]);
    // The chip's text and colour did not change here, so the widget inside the cell has to survive
    // as well.
    EXPECT_EQ(before[0]->findChild<QWidget*>("chip"), chip);
    EXPECT_EQ(UiHarness::texts(list),
              (std::vector<std::string>{"Gateways", "Bike 0", "Connected", "Bike 1", "Connected",
                                        "Bike 2", "Connected"}));
    // The icon's colour is the background of its view. It must have changed on the old cell, as
    // reuse without an update would leave it grey.
    EXPECT_EQ(qobject_cast<UiView*>(before[0]->findChild<QWidget*>("icon"))->backgroundColour(),
              UiSystemGreen());

    // Another shape (a subtitle) or another chip: new cells where it changed.
    list->withSubtitle = true;
    list->reload();
    phone.settle();
    EXPECT_EQ(list->table()->cellAt(0, 0), before[0]);
    // Checked by its contents and not against `before[1]`, since the old cell may be deleted and
    // its address used again.
    EXPECT_NE(list->table()->cellAt(0, 1), nullptr);
    EXPECT_EQ(UiHarness::texts(list->table()->cellAt(0, 1)),
              (std::vector<std::string>{"Bike 1", "Near", "Connected"}));
    // A different chip text counts as a change in all three rows, so the cells held in `before`
    // are not used after this.
    list->chip = "Connecting";
    list->reload();
    phone.settle();
    EXPECT_EQ(UiHarness::texts(list),
              (std::vector<std::string>{"Gateways", "Bike 0", "Connecting", "Bike 1", "Near",
                                        "Connecting", "Bike 2", "Connecting"}));
    // None of the replaced cells is left in the window.
    int cells = 0;
    // The search goes through the whole window and includes hidden widgets, so a replaced cell
    // that was only hidden would be counted too. Three rows must give exactly three.
    for (QWidget* widget : phone.window().findChildren<QWidget*>())
        cells += qobject_cast<UiTableCell*>(widget) ? 1 : 0;
    EXPECT_EQ(cells, 3);
}

} // namespace

namespace {

// Sets the appearance for a test and goes back to light afterwards.
class Appearance {
public:
    explicit Appearance(UiAppearance appearance) { UiSetAppearance(appearance); }
    // Goes back to light and not to whatever was set before, so one of these inside another would
    // leave light in force for the rest of the outer one.
    ~Appearance() { UiSetAppearance(UiAppearance::Light); }
    // A copy would switch back to light when it was destroyed, while the original was still in
    // use.
    Appearance(const Appearance&) = delete;
    Appearance& operator=(const Appearance&) = delete;
};

TEST(Appearance, SmallTextReadsAtFourAndAHalfToOneInBothAppearances) {
    for (const UiAppearance appearance : {UiAppearance::Light, UiAppearance::Dark}) {
        SCOPED_TRACE(appearance == UiAppearance::Light ? "light" : "dark");
        // Set before any colour is read in this pass, because the colour functions answer for the
        // current appearance. It is not used by name; it only has to live until the pass ends.
        const Appearance shown(appearance);
        struct Pair {
            const char* name;
            QColor text;
            QColor ground;
        };
        const Pair pairs[] = {
            {"label on a page", UiLabelColour(), UiSystemBackground()},
            {"label on a card", UiLabelColour(), UiSecondaryGroupedBackground()},
            {"footnote on a grouped page", UiSecondaryLabel(), UiGroupedBackground()},
            {"footnote on a card", UiSecondaryLabel(), UiSecondaryGroupedBackground()},
            {"footnote on an alert", UiSecondaryLabel(), UiAlertBackground()},
            {"label on the tab bar", UiLabelColour(), UiBarBackground()},
        };
        for (const Pair& pair : pairs) {
            SCOPED_TRACE(pair.name);
            // 4.5 to 1 is the WCAG AA minimum contrast for text of normal size.
            EXPECT_GE(UiContrast(pair.text, pair.ground), 4.5);
        }
        // Every colour that draws text, the app's green tint among them, on every ground.
        UiHarness phone;
        // Has to come before the list below, which reads the tint as it is built. What gets
        // measured is `textTint()`, the tint as used for text, not this colour itself.
        phone.window().setTintColour(QColor(20, 128, 106));
        struct Named {
            const char* name;
            QColor text;
        };
        const Named texts[] = {
            {"label", UiLabelColour()},
            {"secondary label", UiSecondaryLabel()},
            {"tertiary label", UiTertiaryLabel()},
            {"blue", UiSystemBlue()},
            {"red", UiSystemRed()},
            {"gray", UiSystemGray()},
            {"the window's tint as text", phone.window().textTint()},
        };
        const Named grounds[] = {
            {"page", UiSystemBackground()},           {"grouped page", UiGroupedBackground()},
            {"card", UiSecondaryGroupedBackground()}, {"bar", UiBarBackground()},
            {"alert", UiAlertBackground()},           {"field", UiFieldBackground()},
        };
        // Seven text colours on six grounds make 42 pairs for each appearance. The trace names
        // both, so a failure says which pair it was.
        for (const Named& text : texts) {
            for (const Named& ground : grounds) {
                SCOPED_TRACE(std::string(text.name) + " on " + ground.name);
                EXPECT_GE(UiContrast(text.text, ground.text), 4.5);
            }
        }
        // Buttons with a translucent ground of their colour, on a card and on a grouped page.
        for (const char* style : {"tinted", "gray", "destructive"}) {
            SCOPED_TRACE(style);
            // The button has no parent to delete it, so the pointer owns it for this pass.
            std::unique_ptr<UiButton> button(KitButton("Connect", std::nullopt, style, {}));
            for (const QColor& under : {UiSecondaryGroupedBackground(), UiGroupedBackground()}) {
                // The background is translucent, so its contrast means nothing until it is blended
                // with what lies beneath. The same button can pass on a card and fail on a grouped
                // page.
                const QColor ground = UiOver(button->configuration().background, under);
                EXPECT_GE(UiContrast(button->configuration().foreground, ground), 4.5);
            }
        }
        // Chips of every colour, on a card.
        for (const QColor& colour : {UiSystemBlue(), UiSystemGreen(), UiSystemOrange(),
                                     UiSystemRed(), UiSystemGray(), UiSystemYellow()}) {
            SCOPED_TRACE(colour.name().toStdString());
            std::unique_ptr<QWidget> chip(PartsChip("Connected", colour));
            // The chip itself is the view that carries the translucent colour, and the text colour
            // is read from the label inside it.
            const auto* capsule = qobject_cast<UiView*>(chip.get());
            const auto* label = UiHarness::first<UiLabel>(chip.get());
            ASSERT_NE(label, nullptr);
            const QColor ground =
                UiOver(capsule->backgroundColour(), UiSecondaryGroupedBackground());
            EXPECT_GE(UiContrast(label->textColour(), ground), 4.5);
        }
    }
}

} // namespace

namespace {

TEST(Transitions, PushesSlideAndAlertsFadeOnTheClock) {
    UiHarness phone;
    // This test needs the steps in between, so animation is on and the clock is moved by hand.
    UiSetTransitionsEnabled(true);
    auto* rows = new Rows(2);
    UiNavigation* stack = phone.show(rows);
    // Searches by name on each call, so it gives null once the slide has been removed and holds no
    // stale pointer.
    auto slides = [stack] {
        return stack->view()->findChild<QWidget*>("slide", Qt::FindChildrenRecursively);
    };

    // A push slides for about a third of a second; the new screen is on top at once.
    auto* page = new UiScreen;
    page->setTitle("Page");
    stack->push(page);
    EXPECT_EQ(stack->topScreen(), page);
    ASSERT_NE(slides(), nullptr);
    // At 0.15 seconds the slide is still under way. The next step brings the total to 0.35, by
    // which time it must have ended.
    phone.advance(0.15);
    EXPECT_NE(slides(), nullptr);
    phone.advance(0.2);
    EXPECT_EQ(slides(), nullptr);
    // Without animation nothing slides.
    stack->pop(false);
    phone.settle();
    EXPECT_EQ(slides(), nullptr);

    // An alert fades in and takes keys at once; once answered it fades out without taking any.
    KitAlert(KitTop(), "Done", std::nullopt);
    // The layer is kept because the window stops reporting it as soon as the alert is answered,
    // while it is still fading on screen.
    QWidget* layer = phone.window().inputLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_LT(UiAlpha(layer), 0.5);
    phone.advance(0.35);
    EXPECT_DOUBLE_EQ(UiAlpha(layer), 1);
    phone.key(Qt::Key_Return);
    EXPECT_EQ(phone.alert(), nullptr);
    EXPECT_EQ(phone.window().inputLayer(), nullptr);
    // Becomes null if the layer is deleted, so it can still be asked about after the fade.
    const QPointer<QWidget> leaving(layer);
    EXPECT_TRUE(leaving && leaving->isVisible());
    // Lets clicks through to the screen beneath while the old alert is still visible.
    EXPECT_TRUE(leaving->testAttribute(Qt::WA_TransparentForMouseEvents));
    phone.advance(0.35);
    // Either deleted or hidden will do.
    EXPECT_TRUE(!leaving || !leaving->isVisible());

    // A second push while one slides ends the first at once.
    stack->push(new UiScreen);
    stack->push(new UiScreen);
    phone.settle();
    // Two slides here would mean that the first was still running beneath the second.
    EXPECT_EQ(stack->view()->findChildren<QWidget*>("slide").size(), 1);
    phone.advance(0.35);
    EXPECT_EQ(slides(), nullptr);
}

} // namespace

namespace {

TEST(Accessibility, ControlsRowsAndChipsHaveARoleAndAName) {
    UiHarness phone;
    auto* rows = new Rows(1);
    UiTabs* tabs = phone.showTabs({rows});
    // Gives the role and name that a screen reader would be told. A widget without an interface
    // yields no role and an empty name, so the comparison fails and nothing is dereferenced.
    auto describe = [](QWidget* widget) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? std::make_pair(face->role(), face->text(QAccessible::Name).toStdString())
                    : std::make_pair(QAccessible::NoRole, std::string());
    };
    UiTableCell* cell = rows->table()->cellAt(0, 0);
    ASSERT_NE(cell, nullptr);
    // The row is read as one item: title, subtitle and chip, joined by commas.
    EXPECT_EQ(describe(cell),
              std::make_pair(QAccessible::ListItem, std::string("Row 0, In Trek, Connecting")));
    EXPECT_EQ(describe(cell->findChild<QWidget*>("chip")),
              std::make_pair(QAccessible::StaticText, std::string("Connecting")));
    QWidget* tab = UiHarness::find(tabs->tabBar(), "Gateways");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(describe(tab), std::make_pair(QAccessible::PageTab, std::string("Gateways")));

    // The logo is hidden; the alert's buttons are buttons.
    auto* stack = qobject_cast<UiNavigation*>(tabs->screens().front());
    QWidget* logo = stack->navigationBar()->findChild<QWidget*>("logo");
    ASSERT_NE(logo, nullptr);
    // Marked invisible to assistive technology only; the state says nothing of whether the logo is
    // drawn.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(logo)->state().invisible);
    KitConfirm(KitTop(), "Forget?", std::nullopt, "Forget", true, [] {});
    EXPECT_EQ(describe(UiHarness::find(phone.alert()->view(), "Forget")),
              std::make_pair(QAccessible::Button, std::string("Forget")));

    // The focused control shows a ring.
    phone.key(Qt::Key_Tab);
    ASSERT_NE(phone.focus(), nullptr);
    QWidget* ring = phone.focus()->findChild<QWidget*>("focusRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
}

} // namespace

namespace {

TEST(LargeTitles, CollapseIntoTheBarAsTheContentScrolls) {
    UiHarness phone;
    auto* rows = new Rows(40);
    UiNavigation* stack = phone.show(rows);
    QWidget* bar = stack->navigationBar();
    QScrollBar* scroll = rows->table()->verticalScrollBar();
    // The small title must exist even while hidden, since the result of the search is used without
    // a check.
    auto small = [bar] { return bar->findChild<QLabel*>("smallTitle")->isVisible(); };
    const int full = bar->height();
    EXPECT_EQ(UiHarness::barTitle(stack), "Gateways");
    EXPECT_FALSE(small());

    struct Step {
        int scrolled;
        int height;
        bool small;
    };
    // Up to 52 the bar shrinks pixel for pixel with the scrolling: 20 gives `full - 20`. Beyond
    // that it stops, so 300 gives `full - 52`, and only then does the small title show. Going back
    // to 0 undoes both.
    for (const Step step :
         {Step{20, full - 20, false}, Step{300, full - 52, true}, Step{0, full, false}}) {
        SCOPED_TRACE(step.scrolled);
        scroll->setValue(step.scrolled);
        // Settles the layout without moving the clock, so a title left partly gone at 20 can be
        // measured before it snaps.
        phone.settle();
        EXPECT_EQ(bar->height(), step.height);
        EXPECT_EQ(small(), step.small);
    }

    // At rest, a title partly gone goes whole or away, whichever is nearer; under a held
    // pointer it waits.
    struct Rest {
        int scrolled;
        int value;
        int height;
    };
    // Half of 52 is 26. A rest at 20 goes back to 0 and one at 30 goes on to 52. At 152 the title
    // is already away, so the content stays where it is.
    for (const Rest rest :
         {Rest{20, 0, full}, Rest{30, 52, full - 52}, Rest{52 + 100, 152, full - 52}}) {
        SCOPED_TRACE(rest.scrolled);
        scroll->setValue(rest.scrolled);
        phone.settle();
        // A second on the clock gives the title time to snap. This is the step the loop above
        // leaves out.
        phone.advance(1);
        EXPECT_EQ(scroll->value(), rest.value);
        EXPECT_EQ(bar->height(), rest.height);
        // Back to the top, so that the next case starts with the whole title.
        scroll->setValue(0);
        phone.advance(1);
    }
    // A slider that is down stands for the held pointer. The value stays at 20 for as long as it
    // is held, and the snap back to 0 comes only after it is let go.
    scroll->setSliderDown(true);
    scroll->setValue(20);
    phone.advance(1);
    EXPECT_EQ(scroll->value(), 20);
    scroll->setSliderDown(false);
    phone.advance(1);
    EXPECT_EQ(scroll->value(), 0);
}

} // namespace
