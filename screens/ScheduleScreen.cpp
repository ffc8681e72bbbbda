#include "screens/ScheduleScreen.h"

#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "kit/Dialogs.h"
#include "kit/Parts.h"
#include "link/Gateway.h"
#include "schedule/WindowTexts.h"
#include "schedule/Windows.h"
#include "screens/TimeSheet.h"
#include "texts/Text.h"
#include "ui/Colours.h"
#include "ui/Navigation.h"

#include <QPointer>

ScheduleScreen::ScheduleScreen(std::string address) : _address(std::move(address)) {
    setTitle(KitText("Charging schedule"));
}

const nlohmann::json* ScheduleScreen::gateway() const {
    // The record is looked up anew on each call and no pointer to it is kept in the screen.
    return Fleet::gateway(_address);
}

bool ScheduleScreen::connected() const {
    // A connection to some other gateway does not count: the address must be the one this screen
    // is for.
    return !_address.empty() && Gateway::at(_address) && Gateway::connected();
}

std::vector<std::string> ScheduleScreen::windows() const {
    const nlohmann::json* record = gateway();
    return record ? Fleet::schedule(record) : std::vector<std::string>{};
}

int ScheduleScreen::sections() {
    // Without a record there are no sections, so the table is empty.
    return gateway() ? 3 : 0;
}

int ScheduleScreen::rows(int section) {
    if (section == 0) return 1;
    // The extra row is the one that adds a window: two windows make three rows, and no windows
    // still leave one.
    if (section == 1) return static_cast<int>(windows().size()) + 1;
    return 2;
}

std::optional<std::string> ScheduleScreen::header(int section) {
    if (section == 1) return KitText("Charging is on");
    if (section == 2) return KitText("The gateway's clock");
    return std::nullopt;
}

std::optional<std::string> ScheduleScreen::footer(int section) {
    if (section == 0) {
        if (connected()) return Gateway::status();
        return KitText("Connect to the gateway to change its schedule. What is shown is what this "
                       "phone last knew.");
    }
    if (section == 1) {
        const std::string text =
            windows().empty()
                ? KitText("With no window the charging port is switched by hand, on the first "
                          "screen.")
                : KitText("With a schedule the gateway decides once a minute: on inside a window, "
                          "off outside all of them. The switch on the first screen then holds for "
                          "a minute at most.");
        // The note on windows the gateway cannot tell of is added only while connected and when
        // Gateway reports its list as cut; otherwise the plain text stands.
        if (!connected() || !Gateway::schedulesCut()) return text;
        return KitFormat(KitText("%@ %@"),
                         {text, KitText("The gateway can tell of three windows at a time; the "
                                        "others are shown as this phone knows them.")});
    }
    return KitText(
        "The gateway has no clock of its own that keeps time without power: it counts from the "
        "day and time the phone gives it, and forgets both that and the schedule when it loses "
        "power. The app gives it the time, and the schedule again, each time it connects. "
        "Without a schedule the time is not sent: a gateway with firmware from before 2026-12-11 "
        "that knows the time and has no window turns the port off every minute, until it has "
        "been without power.");
}

Row ScheduleScreen::cell(int section, int row) {
    // The time is taken once per cell, so everything in one row is judged against the same minute.
    const int now = ScheduleNowMinutes();
    if (section == 0) return port(now);
    if (section == 1) {
        const std::vector<std::string> list = windows();
        // Rows below the number of windows show a window; the row equal to it is the add row.
        // tap() splits them in the same way, and the two must stay in step.
        if (row < static_cast<int>(list.size()))
            return windowRow(list[static_cast<std::size_t>(row)], now);
        const bool on = connected();
        return Row::row()
            .icon("plus", on ? PartsTint() : UiSystemGray())
            .title(on ? KitText("Add a charging window") : KitText("Connect to add a window"))
            .titleColour(on ? PartsTint() : UiTertiaryLabel());
    }
    return clock(row);
}

Row ScheduleScreen::port(int now) {
    // The port's last state counts only while this gateway is connected.
    const std::optional<bool> relay = connected() ? Gateway::relay() : std::nullopt;
    const std::vector<std::string> list = windows();
    // The subtitle is worked out from the phone's list and clock, while the chip shows the state
    // the gateway reported. The two can differ, for instance just after a window begins.
    const std::string subtitle = list.empty() ? KitText("No schedule: switched by hand")
                                 : ScheduleAnyContains(list, now)
                                     ? KitText("By the schedule: on now")
                                     : KitText("By the schedule: off now");
    // There are three cases, not two: on, off, and not known, which is also what shows while
    // disconnected. The value is read only in the branch where there is one.
    QWidget* chip =
        relay ? PartsChip(KitText(*relay ? "On" : "Off"), *relay ? UiSystemGreen() : UiSystemGray())
              : PartsChip(KitText("Not known"), UiSystemGray());
    // An empty optional does not equal true, so an unknown state gets the grey icon without a test
    // of its own.
    return Row::row()
        .icon("bolt.fill", relay == true ? UiSystemGreen() : UiSystemGray())
        .title(KitText("Charging port"))
        .subtitle(subtitle)
        .trail(chip);
}

Row ScheduleScreen::windowRow(const std::string& text, int now) {
    const bool inside = ScheduleContains(text.c_str(), now);
    Row row = Row::row()
                  .icon("clock.fill", inside ? UiSystemGreen() : PartsTint())
                  .title(ScheduleDescribe(text))
                  .subtitle(ScheduleLengthText(text));
    if (inside) row.trail(PartsChip(KitText("Now"), UiSystemGreen()));
    return row;
}

Row ScheduleScreen::clock(int row) {
    // Both clock rows look active under the condition by which canTap() lets them be tapped, so a
    // change to one belongs in the other too.
    const bool ready = connected() && !windows().empty();
    const QColor ink = ready ? PartsTint() : UiTertiaryLabel();
    if (row == 0) {
        // "Set" depends on the connection and the gateway's clock alone, so it can show beside a
        // greyed title when there is no window.
        return Row::row()
            .icon("clock.fill", ready ? PartsTint() : UiSystemGray())
            .title(KitText("Set the clock by the phone's"))
            .titleColour(ink)
            .value(connected() && Gateway::clockSet() ? KitText("Set") : std::string());
    }
    return Row::row()
        .icon("arrow.triangle.2.circlepath", ready ? PartsTint() : UiSystemGray())
        .title(KitText("Send the schedule to the gateway again"))
        .titleColour(ink);
}

bool ScheduleScreen::canTap(int section, int) {
    // Windows and the add row while connected; the clock rows once there is a window too.
    if (section == 0 || !connected()) return false;
    // The clock rows wait for a window because a gateway that knows the time but has no window may
    // keep turning the port off, as the footer tells the user.
    return section == 1 || !windows().empty();
}

void ScheduleScreen::tap(int section, int row) {
    // The connection may have dropped since the row was drawn, so the rule is tested again at the
    // tap.
    if (!canTap(section, row)) return;
    if (section == 1) {
        const std::vector<std::string> list = windows();
        if (row < static_cast<int>(list.size())) {
            remove(list[static_cast<std::size_t>(row)]);
        } else {
            add();
        }
        return;
    }
    if (section == 2) {
        if (row == 0) {
            Gateway::setClock();
        } else {
            Gateway::sendSchedule();
        }
    }
}

void ScheduleScreen::remove(const std::string& window) {
    // This chooses the wording of the question only; the removal itself is the same either way.
    const bool last = windows().size() == 1;
    // The callback keeps its own copy of the window's text, since the list that the reference
    // points into belongs to tap() and is gone by the time the user answers.
    KitConfirm(this, KitFormat(KitText("Remove %@?"), {ScheduleDescribe(window)}),
               last ? KitText("It is the last one. The charging port is then switched by hand "
                              "again; a gateway with firmware from before 2026-12-11 keeps turning "
                              "it off until it has been without power.")
                    : KitText("It is removed from the gateway and from this phone."),
               KitText("Remove"), true, [self = QPointer(this), window] {
                   // The connection may have moved to another gateway meanwhile.
                   if (self && self->connected()) Gateway::removeWindow(window);
               });
}

void ScheduleScreen::add() {
    std::vector<std::string> titles = {KitText("Every day"), KitText("Monday to Friday"),
                                       KitText("Saturday and Sunday")};
    for (const std::string& day : ScheduleDays())
        titles.push_back(KitText(day));
    KitChoose(
        this, KitText("Which days?"), std::nullopt, titles, [self = QPointer(this)](int index) {
            if (!self || index < 0 || index > 9) return;
            std::vector<int> days;
            if (index == 0) days = {1, 2, 3, 4, 5, 6, 7};
            if (index == 1) days = {1, 2, 3, 4, 5};
            if (index == 2) days = {6, 7};
            if (index > 2) days = {index - 2};
            self->time(
                KitText("Charging begins"), 22, 0, [self, days](int beginHour, int beginMinute) {
                    if (!self) return;
                    // An end at the begin is refused on the sheet: the days and the begin stay.
                    self->time(
                        KitText("Charging ends"), 6, 0,
                        [self, days, beginHour, beginMinute](int endHour, int endMinute) {
                            if (self)
                                self->addWindows(days, beginHour, beginMinute, endHour, endMinute);
                        },
                        [beginHour, beginMinute](int hour, int minute) {
                            return hour == beginHour && minute == beginMinute
                                       ? std::optional(
                                             KitText("It begins and ends at the same time."))
                                       : std::nullopt;
                        });
                });
        });
}

void ScheduleScreen::addWindows(const std::vector<int>& days, int beginHour, int beginMinute,
                                int endHour, int endMinute) {
    // The connection may have moved to another gateway while the sheets were open.
    if (!connected()) return;
    std::vector<std::string> windows;
    for (int day : days) {
        char text[ScheduleWindowSize];
        ScheduleWindow(day, beginHour, beginMinute, endHour, endMinute, text);
        windows.emplace_back(text);
    }
    Gateway::addWindows(windows);
}

void ScheduleScreen::time(const std::string& heading, int hour, int minute,
                          TimeSheet::Chosen chosen, TimeSheet::Check check) {
    auto* sheet = new TimeSheet(heading, hour, minute, std::move(chosen), std::move(check));
    auto* navigation = new UiNavigation(sheet);
    navigation->setModalPresentationStyle(UiModalStyle::PageSheet);
    navigation->setSheetDetent(UiSheetDetent::Medium);
    UiScreen* from = navigationController();
    (from ? from : this)->present(navigation, true);
}
