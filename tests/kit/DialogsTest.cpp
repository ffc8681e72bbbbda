// The four dialogs: which buttons, in which order, and what each runs.
#include "kit/Dialogs.h"

#include "Harness.h"
#include "kit/PageScreen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// Each test gets its own harness with one PageScreen already shown, so the dialogs have a screen
// to be presented on.
class Dialogs : public testing::Test {
protected:
    Dialogs() {
        screen = new PageScreen;
        phone.show(screen);
    }

    UiHarness phone;
    PageScreen* screen;
};

// With no message given, alertTexts() goes straight from the title to the buttons; no empty entry
// stands in for the message.
TEST_F(Dialogs, AlertHasOneOkButtonThatDoesNothingMore) {
    KitAlert(screen, "Key must be 6-10 digits", std::nullopt);
    phone.settle();
    EXPECT_EQ(phone.alertTexts(), (Texts{"Key must be 6-10 digits", "OK"}));
    EXPECT_TRUE(phone.answer("OK"));
    EXPECT_EQ(phone.alert(), nullptr);
}

// The fifth argument of KitConfirm decides both the style and the bold button: true gives a
// Destructive action and no preferred one (-1), false gives a Default action that is preferred
// (index 1).
TEST_F(Dialogs, ConfirmShowsCancelBeforeTheActionAndOnlyTheActionActs) {
    int confirmed = 0;
    KitConfirm(screen, "Forget Gateway 1?", "Its key goes too.", "Forget", true,
               [&] { ++confirmed; });
    phone.settle();
    EXPECT_EQ(phone.alertTexts(),
              (Texts{"Forget Gateway 1?", "Its key goes too.", "Cancel", "Forget"}));
    // Read while the alert is still up, since alert() is null once a button has been answered.
    const auto& actions = phone.alert()->actions();
    EXPECT_EQ(actions[0].style, UiActionStyle::Cancel);
    EXPECT_EQ(actions[1].style, UiActionStyle::Destructive);
    EXPECT_EQ(phone.alert()->preferredAction(), -1); // Cancel stays the bold one
    EXPECT_TRUE(phone.answer("Cancel"));
    EXPECT_EQ(confirmed, 0);

    // The same counter runs on from 0, so the 1 expected at the end can only come from answering
    // "Add".
    KitConfirm(screen, "Add Garage?", std::nullopt, "Add", false, [&] { ++confirmed; });
    phone.settle();
    EXPECT_EQ(phone.alert()->actions()[1].style, UiActionStyle::Default);
    EXPECT_EQ(phone.alert()->preferredAction(), 1); // the action asked about is the bold one
    EXPECT_TRUE(phone.answer("Add"));
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(phone.alert(), nullptr);
}

TEST_F(Dialogs, AskTrimsWhatIsTypedAndCancelCallsNothing) {
    struct Case {
        const char* typed;
        const char* handed;
    };
    // Spaces, tabs, carriage returns and newlines go from both ends. Text that is blank throughout
    // is still handed over, as an empty string; it does not count as a cancel.
    const Case cases[] = {
        {"  Garage \n", "Garage"},
        {"   ", ""},
        {"", ""},
        {"\t907381\r\n", "907381"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A vector rather than one string, so that the number of calls is checked too: for "   "
        // the result must be one empty string, which differs from no call at all.
        std::vector<std::string> handed;
        KitAsk(screen, "Name", std::nullopt, "Gateway name", "Gateway 1", std::nullopt, false,
               [&](const std::string& text) { handed.push_back(text); });
        phone.settle();
        // No confirm title: "OK", after "Cancel"; the initial text is in the field.
        EXPECT_EQ(phone.alertTexts(), (Texts{"Name", "Gateway 1", "Cancel", "OK"}));
        EXPECT_EQ(phone.alert()->preferredAction(), 1);
        ASSERT_TRUE(phone.type(c.typed));
        ASSERT_TRUE(phone.answer("OK"));
        EXPECT_EQ(handed, (std::vector<std::string>{c.handed}));
    }

    bool called = false;
    // With no initial text, alertTexts() reports the placeholder "Gateway name" in the field's
    // place. The confirm title given here takes the place of "OK".
    KitAsk(screen, "Name", std::nullopt, "Gateway name", "", "Save", false,
           [&](const std::string&) { called = true; });
    phone.settle();
    EXPECT_EQ(phone.alertTexts(), (Texts{"Name", "Gateway name", "Cancel", "Save"}));
    ASSERT_TRUE(phone.answer("Cancel"));
    EXPECT_FALSE(called);
}

TEST_F(Dialogs, AskConfirmsOnTheReturnKeyOnlyOnce) {
    int calls = 0;
    // The last flag, true here, is what asks for a digits-only field with its contents marked
    // sensitive and no predictive text.
    KitAsk(screen, "Key", std::nullopt, "Enter Key", "", "Connect", true,
           [&](const std::string&) { ++calls; });
    phone.settle();
    QLineEdit* field = phone.alert()->textFields().front();
    EXPECT_EQ(field->inputMethodHints(),
              Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    field->setText("907381");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent straight to the field, so the test does not depend on which widget has the focus.
    // sendEvent() delivers before it returns and does not take the event over, so one on the stack
    // will do.
    QApplication::sendEvent(field, &enter);
    phone.settle();
    // Counted after settle(), so a second confirmation arriving late, as the dialog closes, would
    // show up as 2.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(phone.alert(), nullptr);
}

// The index is the position in the list handed in, so "Shed" gives 1. Cancel stands after the
// choices here, while KitConfirm and KitAsk put it first.
TEST_F(Dialogs, ChooseCallsTheHandlerWithTheIndexAndCancelComesLast) {
    for (int chosen = 0; chosen < 3; ++chosen) {
        SCOPED_TRACE(chosen);
        std::vector<int> calls;
        KitChoose(screen, "Which gateway is this?", std::nullopt,
                  {"Garage", "Shed", "A new gateway"}, [&](int index) { calls.push_back(index); });
        phone.settle();
        EXPECT_EQ(phone.alertTexts(),
                  (Texts{"Which gateway is this?", "Garage", "Shed", "A new gateway", "Cancel"}));
        const char* titles[] = {"Garage", "Shed", "A new gateway"};
        ASSERT_TRUE(phone.answer(titles[chosen]));
        // With braces this is one element holding the value chosen, not a vector of that many
        // elements.
        EXPECT_EQ(calls, std::vector<int>{chosen});
    }
    std::vector<int> calls;
    // With a single choice Cancel sits at index 1; the handler must not be called with that or any
    // other index.
    KitChoose(screen, "Which gateway is this?", std::nullopt, {"Garage"},
              [&](int index) { calls.push_back(index); });
    phone.settle();
    ASSERT_TRUE(phone.answer("Cancel"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(Dialogs, NoScreenMeansTheTopMostScreen) {
    // A sheet is up: the prompt and the choice go on top of it.
    auto* sheet = new UiScreen;
    screen->present(sheet);
    phone.settle();
    ASSERT_EQ(KitTop(), sheet);

    // The handler may be null here because only Cancel is answered.
    KitChoose(nullptr, "Photo", std::nullopt, {"Take a photo"}, nullptr);
    phone.settle();
    ASSERT_NE(phone.alert(), nullptr);
    EXPECT_EQ(phone.alert()->presentingScreen(), sheet);
    // The choice has to go before the next prompt, so that the sheet is the top-most screen again.
    ASSERT_TRUE(phone.answer("Cancel"));

    KitAsk(nullptr, "Name", std::nullopt, "", "", std::nullopt, false, nullptr);
    phone.settle();
    ASSERT_NE(phone.alert(), nullptr);
    EXPECT_EQ(phone.alert()->presentingScreen(), sheet);
}

// The second alert is dropped: the top screen stays the same object and the texts are still those
// of the first.
TEST_F(Dialogs, AScreenAlreadyPresentingShowsNothingMore) {
    KitAlert(screen, "First", std::nullopt);
    phone.settle();
    UiScreen* first = KitTop();
    KitAlert(screen, "Second", std::nullopt);
    phone.settle();
    EXPECT_EQ(KitTop(), first);
    EXPECT_EQ(phone.alertTexts(), (Texts{"First", "OK"}));
}

} // namespace
