/*
 * Turns window texts into lists, words and answers about the present minute. ScheduleIsValid
 * stands in front of the code that indexes into a window, so the fixed character positions used
 * later exist and hold digits. The present minute comes from ScheduleLocalNow, so a replaced clock
 * moves it too.
 */
#include "schedule/WindowTexts.h"

#include "schedule/Clock.h"
#include "schedule/Windows.h"
#include "texts/Text.h"
#include "texts/Trim.h"

#include <algorithm>

bool ScheduleIsValid(std::string_view text) {
    // An embedded NUL makes the C string shorter than eleven, so it fails too.
    return text.size() == 11 && ScheduleValid(std::string(text).c_str());
}

std::vector<std::string> ScheduleSorted(const std::vector<std::string>& list) {
    std::vector<std::string> taken;
    for (const std::string& window : list) {
        // The search through the windows already taken drops repeats before sorting.
        if (ScheduleIsValid(window) && std::find(taken.begin(), taken.end(), window) == taken.end())
            taken.push_back(window);
    }
    // Plain text order is time order here, because the moments have a fixed width and start with
    // the day digit.
    std::sort(taken.begin(), taken.end());
    return taken;
}

bool ScheduleAnyContains(const std::vector<std::string>& list, int minute) {
    return std::any_of(list.begin(), list.end(), [minute](const std::string& window) {
        return ScheduleIsValid(window) && ScheduleContains(window.c_str(), minute);
    });
}

std::string ScheduleNowMoment() {
    const ScheduleLocalTime now = ScheduleLocalNow();
    char moment[ScheduleMomentSize];
    ScheduleMoment(ScheduleDay(now.weekday), now.hour, now.minute, moment);
    return moment;
}

int ScheduleNowMinutes() {
    return ScheduleMinutes(ScheduleNowMoment().c_str());
}

std::string ScheduleDescribe(std::string_view window) {
    if (!ScheduleIsValid(window)) return std::string(window);
    const auto& days = ScheduleDays();
    // A valid window has a day digit 1..7 at 0 and at 6, so the index stays in 0..6.
    const std::string startDay = KitText(days[window[0] - '1']);
    const std::string endDay = KitText(days[window[6] - '1']);
    const std::string startTime = KitFormat("%@:%@", {window.substr(1, 2), window.substr(3, 2)});
    const std::string endTime = KitFormat("%@:%@", {window.substr(7, 2), window.substr(9, 2)});
    // A copy with its own NUL, since ScheduleMinutes takes a C string and a string_view need not
    // end in one.
    const std::string text(window);
    // Equal day digits are not enough: "11000-10900" starts and ends on a Monday but runs almost a
    // whole week, so it is worded with both days.
    const bool sameDay =
        window[0] == window[6] && ScheduleMinutes(text.c_str()) < ScheduleMinutes(text.c_str() + 6);
    if (sameDay) return KitFormat(KitText("%@ %@ – %@"), {startDay, startTime, endTime});
    return KitFormat(KitText("%@ %@ – %@ %@"), {startDay, startTime, endDay, endTime});
}

std::string ScheduleLengthText(std::string_view window) {
    if (!ScheduleIsValid(window)) return {};
    const long length = ScheduleLength(std::string(window).c_str());
    const long hours = length / 60;
    const long minutes = length % 60;
    // 90 minutes give 1 and 30; a window of 45 minutes gives 0 hours and 45.
    if (minutes != 0) return KitFormat(KitText("%1$ld h %2$ld min"), {hours, minutes});
    return KitFormat(KitText("%ld hours", hours), {hours});
}

const std::array<std::string, 7>& ScheduleDays() {
    static const std::array<std::string, 7> days = {
        KitNoop("Monday"), KitNoop("Tuesday"),  KitNoop("Wednesday"), KitNoop("Thursday"),
        KitNoop("Friday"), KitNoop("Saturday"), KitNoop("Sunday"),
    };
    return days;
}

std::vector<std::string> ScheduleListed(std::string_view text, bool* cut) {
    constexpr std::string_view prefix = "SCHED:";
    std::vector<std::string> windows;
    bool badLine = false;
    // Without the prefix the loop is skipped, so the list is empty and `cut` becomes false.
    if (text.starts_with(prefix)) {
        for (std::string_view line : KitTrimmedLines(text.substr(prefix.size()))) {
            if (ScheduleIsValid(line)) {
                windows.emplace_back(line);
            } else {
                badLine = true;
            }
        }
    }
    // The gateway tells at most three windows at a time: three may mean it holds more.
    if (cut) *cut = windows.size() > 2 || badLine;
    return windows;
}
