// The schedule screen as a user meets it: connected to a simulated gateway on the virtual clock,
// at a fixed day and time of the phone (Monday 23:00).
#include "screens/ScheduleScreen.h"

#include "Harness.h"
#include "fleet/Fleet.h"
#include "kit/Dialogs.h"
#include "kit/Parts.h"
#include "link/Gateway.h"
#include "schedule/Clock.h"
#include "schedule/WindowTexts.h"
#include "schedule/Windows.h"
#include "screens/TimeSheet.h"
#include "sim/World.h"
#include "ui/Colours.h"
#include "ui/View.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

const char* const Garage = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";
const char* const Yard = "0B7E44D2-9C1A-4F3B-B2E8-5D6C7A8B9C02";
// A window is a day digit and a 24-hour time, a dash, then the same for its end, with Monday as 1
// and Sunday as 7. This one runs from day 1 at 22:00 to day 2 at 06:00, so it crosses midnight.
const char* const MondayNight = "12200-20600"; // holds the phone's Monday 23:00
const char* const SaturdayDay = "60900-61700";

// Matches a whole text, not a part of it: "On" is not found in "By the schedule: on now".
bool Has(const Texts& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool HasPrefix(const Texts& texts, const std::string& prefix) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& text) { return text.starts_with(prefix); });
}

// The colour of the icon square in the row whose title is shown.
QColor IconOf(QWidget* view, const std::string& title) {
    // Climbs from the title's widget until an ancestor has a child named "icon". The nearest such
    // ancestor is taken because a higher one may hold several rows, and findChild would then give
    // the icon of another row.
    for (QWidget* at = UiHarness::find(view, title); at; at = at->parentWidget()) {
        if (auto* icon = qobject_cast<UiView*>(at->findChild<QWidget*>("icon")))
            return icon->backgroundColour();
    }
    // An invalid colour, when the title is not shown or no ancestor has an icon.
    return {};
}

// A phone with the schedule screen of the garage gateway on a tab of its own, and two simulated
// gateways: the garage one and one in the yard, both with the factory key.
class Phone {
public:
    // The windows given here are put on the simulated garage gateway only, not in the phone's own
    // store, so the phone has to learn them by connecting.
    explicit Phone(std::vector<std::string> gatewayWindows = {}) {
        // Monday is 2 in this structure but 1 in a window and in the sync_time command, so this
        // same moment is sent as 12300.
        ScheduleSetClock([] { return ScheduleLocalTime{2, 23, 0}; });
        world.addGateway({.identifier = Garage, .rssi = -50, .windows = gatewayWindows});
        world.addGateway({.identifier = Yard, .rssi = -70});
        world.install();
        // Both gateways are in the fleet before the screen is shown below. The screen object
        // itself is older: its member initialiser runs before this body.
        Fleet::add(std::string(Garage), std::nullopt);
        Fleet::add(std::string(Yard), std::nullopt);
        navigation = ui.show(screen);
        ui.settle();
    }
    // Takes the fixed clock away again, so that Monday 23:00 does not outlast this phone.
    ~Phone() { ScheduleSetClock(nullptr); }

    // Also moves a phone that is already connected over to another gateway. The assertion leaves
    // only this helper when it fails; the calling test runs on.
    void connect(const char* address = Garage) {
        Gateway::switchTo(address);
        ui.advance(4);
        ASSERT_TRUE(Gateway::connected());
    }

    Texts texts() { return UiHarness::texts(screen); }
    SimFirmware& garage() { return world.gateway(Garage)->firmware(); }

    // The time sheet on top, or none.
    static TimeSheet* Sheet() {
        // A time sheet is presented inside a navigation of its own, so the cast goes through that
        // first. With the root screen or an alert on top the result is null, which the tests use
        // to tell that the dialogue is over.
        auto* stack = qobject_cast<UiNavigation*>(KitTop());
        return stack ? qobject_cast<TimeSheet*>(stack->topScreen()) : nullptr;
    }

    // Picks the time on the sheet on top and taps Done.
    void pick(int hour, int minute) {
        // Works on whichever sheet is on top, the begin sheet or the end sheet, so the order of
        // the calls decides which time is set.
        TimeSheet* sheet = Sheet();
        ASSERT_NE(sheet, nullptr);
        sheet->picker()->setTime(hour, minute);
        ASSERT_TRUE(ui.tap("Done"));
    }

    // The whole add-a-window dialogue.
    void add(const std::string& days, int beginHour, int beginMinute, int endHour, int endMinute) {
        // Ends with the tap on the second Done and does not move the clock on; the caller advances
        // it before looking at what reached the gateway. When the end is refused, the end sheet is
        // still open on return.
        ASSERT_TRUE(ui.tap("Add a charging window"));
        ASSERT_TRUE(ui.answer(days));
        pick(beginHour, beginMinute);
        pick(endHour, endMinute);
    }

    UiHarness ui;
    SimWorld world;
    // Handed to ui.show() in the constructor; the pointer is kept for reading the screen's texts
    // and sections.
    ScheduleScreen* screen = new ScheduleScreen(Garage);
    UiNavigation* navigation = nullptr;
};

TEST(ScheduleScreen, AddsOneWindowADayInOneCall) {
    struct Case {
        const char* days;
        Texts windows;
    };
    // Each window belongs to the day it begins on. An end of 06:00 is earlier than the begin of
    // 22:00, so it falls on the next day: Friday gives 52200-60600, and after day 7 the count goes
    // back to 1.
    const Case cases[] = {
        {"Monday to Friday",
         {"12200-20600", "22200-30600", "32200-40600", "42200-50600", "52200-60600"}},
        {"Saturday and Sunday", {"62200-70600", "72200-10600"}}, // Sunday's ends on Monday
        {"Wednesday", {"32200-40600"}},
        {"Every day",
         {"12200-20600", "22200-30600", "32200-40600", "42200-50600", "52200-60600", "62200-70600",
          "72200-10600"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        // A new phone for each case, as the exact lists below hold only if the schedule was empty
        // before.
        Phone phone;
        phone.connect();
        // Connecting may leave commands of its own in the record; they are dropped so that the
        // comparison below sees those of the addition alone.
        phone.garage().clearCommands();

        ASSERT_TRUE(phone.ui.tap("Add a charging window"));
        // The whole list is compared, so the order counts too: the question, the groups of days,
        // the single days, then Cancel.
        EXPECT_EQ(
            phone.ui.alertTexts(),
            (Texts{"Which days?", "Every day", "Monday to Friday", "Saturday and Sunday", "Monday",
                   "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "Cancel"}));
        ASSERT_TRUE(phone.ui.answer(c.days));

        // The begin sheet opens at 22:00, the end sheet at 06:00; Done keeps what they show.
        for (const auto& [heading, hour] :
             {std::pair{"Charging begins", 22}, {"Charging ends", 6}}) {
            // Looked up anew in each round, since the Done of the begin sheet brings up a
            // different sheet for the end.
            TimeSheet* sheet = Phone::Sheet();
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(UiHarness::barTitle(sheet->navigationController()), heading);
            EXPECT_EQ(sheet->picker()->hour(), hour);
            EXPECT_EQ(sheet->picker()->minute(), 0);
            ASSERT_TRUE(phone.ui.tap("Done"));
        }
        EXPECT_EQ(Phone::Sheet(), nullptr);
        phone.ui.advance(6);

        // Every window, then the clock once and the read-back: one call.
        Texts expected;
        for (const std::string& window : c.windows)
            expected.push_back("create_schedule " + window);
        // The time follows the last window and is sent once however many windows there are: seven
        // for "Every day", but still one sync_time.
        expected.insert(expected.end(), {"sync_time 12300", "list_schedules", "relay_status"});
        EXPECT_EQ(phone.garage().commands(), expected);
        // The phone's copy is expected in string order, which here is the order of the days, as
        // the day digit comes first. Sorting keeps the check independent of how the table above is
        // written.
        Texts sorted = c.windows;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(Fleet::schedule(Fleet::gateway(std::string(Garage))), sorted);
        EXPECT_TRUE(Has(phone.texts(), ScheduleDescribe(c.windows.front())));
    }
}

TEST(ScheduleScreen, AnEndAtTheBeginIsRefusedOnTheSheetKeepingWhatWasChosen) {
    Phone phone;
    phone.connect();
    phone.garage().clearCommands();

    // The end sheet stays open with its wheels where they were and says why beside them.
    phone.add("Monday", 7, 30, 7, 30);
    TimeSheet* end = Phone::Sheet();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(UiHarness::barTitle(end->navigationController()), "Charging ends");
    EXPECT_EQ(end->refusal(), "It begins and ends at the same time.");
    EXPECT_TRUE(Has(UiHarness::texts(end), "It begins and ends at the same time."));
    EXPECT_EQ(end->picker()->hour(), 7);
    EXPECT_EQ(end->picker()->minute(), 30);
    // Time for a command to reach the gateway, if one had been sent by mistake; without it the
    // empty list would prove little.
    phone.ui.advance(3);
    EXPECT_TRUE(phone.garage().commands().empty());

    // Another end adds the window for the day and the begin chosen before.
    phone.pick(8, 0);
    EXPECT_EQ(Phone::Sheet(), nullptr);
    phone.ui.advance(6);
    const auto schedule = Fleet::schedule(Fleet::gateway(std::string(Garage)));
    ASSERT_EQ(schedule.size(), 1u);
    char monday[ScheduleWindowSize];
    // Day 1 from 07:30 to 08:00, which is 10730-10800 in the window form.
    ScheduleWindow(1, 7, 30, 8, 0, monday);
    EXPECT_EQ(schedule.front(), monday);
}

TEST(ScheduleScreen, ACancelAddsNothing) {
    Phone phone;
    phone.connect();
    phone.garage().clearCommands();

    // Cancel at the day choice, at the begin sheet and at the end sheet.
    ASSERT_TRUE(phone.ui.tap("Add a charging window"));
    ASSERT_TRUE(phone.ui.answer("Cancel"));
    // The root screen on top means that the whole dialogue is gone, not just its last step.
    EXPECT_EQ(KitTop(), phone.ui.window().rootScreen());
    ASSERT_TRUE(phone.ui.tap("Add a charging window"));
    ASSERT_TRUE(phone.ui.answer("Monday"));
    ASSERT_TRUE(phone.ui.tap("Cancel"));
    EXPECT_EQ(KitTop(), phone.ui.window().rootScreen());
    ASSERT_TRUE(phone.ui.tap("Add a charging window"));
    ASSERT_TRUE(phone.ui.answer("Monday"));
    // Accepts the begin as it stands, so that the next Cancel is the one on the end sheet.
    ASSERT_TRUE(phone.ui.tap("Done"));
    ASSERT_TRUE(phone.ui.tap("Cancel"));
    EXPECT_EQ(KitTop(), phone.ui.window().rootScreen());

    phone.ui.advance(3);
    EXPECT_TRUE(phone.garage().commands().empty());
    EXPECT_TRUE(Fleet::schedule(Fleet::gateway(std::string(Garage))).empty());
}

TEST(ScheduleScreen, RemovingOneOfSeveralThenTheLast) {
    Phone phone({MondayNight, SaturdayDay});
    phone.connect();

    ASSERT_TRUE(phone.ui.tap(ScheduleDescribe(SaturdayDay)));
    EXPECT_EQ(phone.ui.alertTexts(),
              (Texts{"Remove Saturday 09:00 – 17:00?",
                     "It is removed from the gateway and from this phone.", "Cancel", "Remove"}));
    ASSERT_TRUE(phone.ui.answer("Cancel"));
    // Two windows on the phone show both that connecting brought them over from the gateway and
    // that Cancel removed neither.
    EXPECT_EQ(Fleet::schedule(Fleet::gateway(std::string(Garage))).size(), 2u);

    ASSERT_TRUE(phone.ui.tap(ScheduleDescribe(SaturdayDay)));
    ASSERT_TRUE(phone.ui.answer("Remove"));
    phone.ui.advance(2);
    // Asks the gateway itself, so the removal is known to have been carried out there and not only
    // on the phone.
    EXPECT_EQ(phone.garage().windows(), Texts{MondayNight});
    EXPECT_FALSE(Has(phone.texts(), ScheduleDescribe(SaturdayDay)));

    ASSERT_TRUE(phone.ui.tap(ScheduleDescribe(MondayNight)));
    const Texts last = phone.ui.alertTexts();
    // Heading, explanation, Cancel and Remove. The size is asserted first because the texts are
    // then read by index.
    ASSERT_EQ(last.size(), 4u);
    EXPECT_EQ(last[0], "Remove Monday 22:00 – Tuesday 06:00?");
    EXPECT_TRUE(last[1].starts_with("It is the last one."));
    ASSERT_TRUE(phone.ui.answer("Remove"));
    phone.ui.advance(2);
    EXPECT_TRUE(phone.garage().windows().empty());
    const Texts shown = phone.texts();
    EXPECT_TRUE(Has(shown, "No schedule: switched by hand"));
    EXPECT_TRUE(
        Has(shown, "With no window the charging port is switched by hand, on the first screen."));
}

TEST(ScheduleScreen, ThePortAndTheWindowsAtTheMoment) {
    Phone phone({MondayNight, SaturdayDay});
    // Set before connecting, so that the first state the phone reads from the gateway is already
    // "on".
    phone.garage().setRelay(true);
    phone.connect();
    QWidget* view = phone.screen->view();

    Texts shown = phone.texts();
    EXPECT_TRUE(Has(shown, "By the schedule: on now"));
    EXPECT_TRUE(Has(shown, "On"));
    EXPECT_TRUE(Has(shown, "Now"));
    // Monday 23:00 lies in 12200-20600 but not in 60900-61700, so exactly one of the two rows may
    // carry the mark.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Now"), 1);
    EXPECT_TRUE(Has(shown, "Set")); // the gateway took the time when it connected
    EXPECT_EQ(IconOf(view, "Charging port"), UiSystemGreen());
    EXPECT_EQ(IconOf(view, ScheduleDescribe(MondayNight)), UiSystemGreen());
    EXPECT_NE(IconOf(view, ScheduleDescribe(SaturdayDay)), UiSystemGreen());
    // The tint marks a row that can be used; the same icon is expected in grey once the link is
    // gone.
    EXPECT_EQ(IconOf(view, "Set the clock by the phone's"), PartsTint());

    // Not connected: the last state is not known, nothing can be changed.
    Gateway::disconnect();
    phone.ui.advance(3);
    shown = phone.texts();
    EXPECT_TRUE(Has(shown, "Not known"));
    // The texts are read again after the link has gone, and "On" must have left them, as a stale
    // state would pass for a current one.
    EXPECT_FALSE(Has(shown, "On"));
    EXPECT_FALSE(Has(shown, "Set"));
    EXPECT_TRUE(Has(shown, "Connect to add a window"));
    EXPECT_TRUE(Has(shown, "Connect to the gateway to change its schedule. What is shown is what "
                           "this phone last knew."));
    EXPECT_TRUE(Has(shown, ScheduleDescribe(SaturdayDay))); // what the phone stored
    EXPECT_EQ(IconOf(view, "Charging port"), UiSystemGray());
    EXPECT_EQ(IconOf(view, "Set the clock by the phone's"), UiSystemGray());
    // The results of these taps are left unchecked on purpose: whether or not a row takes the tap,
    // no alert and no sheet may follow.
    phone.ui.tap(ScheduleDescribe(SaturdayDay));
    phone.ui.tap("Connect to add a window");
    phone.ui.tap("Send the schedule to the gateway again");
    EXPECT_EQ(phone.ui.alert(), nullptr);
    EXPECT_EQ(KitTop(), phone.ui.window().rootScreen());
}

TEST(ScheduleScreen, TheClockRowsNeedAWindow) {
    Phone phone;
    phone.connect();
    phone.garage().clearCommands();

    // Without a window the time is not sent, so the gateway has not taken it.
    Texts shown = phone.texts();
    EXPECT_FALSE(Has(shown, "Set"));
    EXPECT_TRUE(Has(shown, "No schedule: switched by hand"));
    // With no window both rows must stay without effect; the empty command list is the check, not
    // the result of the tap.
    phone.ui.tap("Set the clock by the phone's");
    phone.ui.tap("Send the schedule to the gateway again");
    phone.ui.advance(2);
    EXPECT_TRUE(phone.garage().commands().empty());

    phone.add("Saturday", 9, 0, 17, 0);
    phone.ui.advance(3);
    // The first window brings the time with it, so the clock counts as set without a tap on its
    // own row.
    EXPECT_TRUE(Has(phone.texts(), "Set"));
    phone.garage().clearCommands();
    ASSERT_TRUE(phone.ui.tap("Send the schedule to the gateway again"));
    phone.ui.advance(3);
    // Sending again repeats the stored window and ends with the same three commands as adding one
    // does.
    EXPECT_EQ(phone.garage().commands(), (Texts{"create_schedule 60900-61700", "sync_time 12300",
                                                "list_schedules", "relay_status"}));
}

TEST(ScheduleScreen, AGatewayThatTellsOfThreeWindowsOnly) {
    // Four windows, 08:00 to 10:00 on Monday to Thursday: one more than the gateway can tell of at
    // a time.
    const Texts four = {"10800-11000", "20800-21000", "30800-31000", "40800-41000"};
    Phone phone(four);
    // The phone must know all four before it connects, because the read-back alone cannot give it
    // the fourth.
    Fleet::setSchedule(Garage, four);
    phone.connect();

    const Texts shown = phone.texts();
    for (const std::string& window : four)
        EXPECT_TRUE(Has(shown, ScheduleDescribe(window))) << window;
    EXPECT_TRUE(HasPrefix(shown, "With a schedule the gateway decides once a minute"));
    const auto footer = std::find_if(shown.begin(), shown.end(), [](const std::string& text) {
        return text.starts_with("With a schedule");
    });
    // The iterator is dereferenced next, so a missing footer has to end the test here.
    ASSERT_NE(footer, shown.end());
    EXPECT_TRUE(footer->ends_with(" The gateway can tell of three windows at a time; the others "
                                  "are shown as this phone knows them."));
    // A window that the gateway did not mention must not be taken for a removed one: the phone
    // still holds all four.
    EXPECT_EQ(Fleet::schedule(Fleet::gateway(std::string(Garage))), four);
}

TEST(ScheduleScreen, NothingIsSentWhenTheDialogueOutlivesItsGateway) {
    // The link drops while the begin sheet is open.
    {
        Phone phone;
        phone.connect();
        ASSERT_TRUE(phone.ui.tap("Add a charging window"));
        ASSERT_TRUE(phone.ui.answer("Monday"));
        phone.world.dropLink(*phone.world.gateway(Garage));
        phone.ui.advance(1);
        // pick() asserts that a sheet is there, so these two calls also show that the dialogue
        // stays usable to its end after the link has dropped.
        phone.pick(22, 0);
        phone.pick(6, 0);
        phone.ui.advance(3);
        EXPECT_TRUE(Fleet::schedule(Fleet::gateway(std::string(Garage))).empty());
        EXPECT_TRUE(phone.garage().windows().empty());
    }
    // The phone connects to another gateway meanwhile: its schedule is not touched.
    {
        Phone phone;
        phone.connect();
        ASSERT_TRUE(phone.ui.tap("Add a charging window"));
        ASSERT_TRUE(phone.ui.answer("Monday"));
        phone.pick(22, 0);
        // The switch comes between the two sheets: the dialogue began for the garage but would end
        // with the yard connected.
        phone.connect(Yard);
        // Cleared after connecting and before the last Done, so that anything in the record
        // afterwards could only come from the dialogue.
        phone.world.gateway(Yard)->firmware().clearCommands();
        phone.pick(6, 0);
        phone.ui.advance(3);
        EXPECT_TRUE(phone.world.gateway(Yard)->firmware().commands().empty());
        EXPECT_TRUE(Fleet::schedule(Fleet::gateway(std::string(Yard))).empty());
        EXPECT_TRUE(Fleet::schedule(Fleet::gateway(std::string(Garage))).empty());
    }
    // The screen goes while a sheet is open: the rest of the dialogue does nothing.
    {
        Phone phone;
        // A second schedule screen, on top of the garage's, so that it can be popped while the
        // root stays.
        phone.navigation->push(new ScheduleScreen(Yard));
        phone.connect(Yard);
        auto* yard = qobject_cast<ScheduleScreen*>(phone.navigation->topScreen());
        ASSERT_NE(yard, nullptr);
        ASSERT_TRUE(phone.ui.tap("Add a charging window"));
        ASSERT_TRUE(phone.ui.answer("Monday"));
        phone.navigation->pop(false);
        phone.ui.settle();
        // The begin sheet outlives its screen and still takes a time, but no end sheet may come
        // after it.
        phone.pick(22, 0);
        EXPECT_EQ(Phone::Sheet(), nullptr);
        phone.ui.advance(6);
        EXPECT_TRUE(Fleet::schedule(Fleet::gateway(std::string(Yard))).empty());
    }
}

TEST(ScheduleScreen, AForgottenGatewayShowsNothing) {
    Phone phone;
    // This phone never connects: the three sections come from what the fleet knows of the gateway.
    EXPECT_EQ(phone.screen->sections(), 3);
    EXPECT_EQ(phone.screen->title(), "Charging schedule");
    Fleet::remove(std::string(Garage));
    // Already 0 before reload(), so the count follows the fleet at the moment it is asked and not
    // what was last drawn.
    EXPECT_EQ(phone.screen->sections(), 0);
    phone.screen->reload();
    EXPECT_TRUE(phone.texts().empty());
}

} // namespace
