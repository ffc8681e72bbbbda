/*
 * Gives the local time and the calendar day, each from an installed function when there is one and
 * from the system otherwise. The two overrides are independent: ScheduleStartClockAt replaces the
 * time through ScheduleSetClock and leaves the day of ScheduleLocalDay as it was.
 */
#include "schedule/Clock.h"

#include "platform/Queue.h"
#include "schedule/Windows.h"

#include <cmath>
#include <cstdio>

namespace {

std::function<ScheduleLocalTime()>& Clock() {
    static std::function<ScheduleLocalTime()> clock;
    return clock;
}

std::function<std::string()>& Day() {
    static std::function<std::string()> day;
    return day;
}

constexpr long long WeekSeconds = ScheduleWeekMinutes * 60LL;

} // namespace

ScheduleLocalTime ScheduleLocalAt(std::time_t instant) {
    std::tm local{};
    localtime_r(&instant, &local);
    // tm_wday counts from 0 for Sunday, hence the 1 added to reach 1..7.
    return {local.tm_wday + 1, local.tm_hour, local.tm_min, local.tm_sec,
            static_cast<int>(local.tm_gmtoff)};
}

std::string ScheduleLocalDay() {
    if (Day()) return Day()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

void ScheduleSetDay(std::function<std::string()> day) {
    Day() = std::move(day);
}

ScheduleLocalTime ScheduleLocalNow() {
    return Clock() ? Clock()() : ScheduleLocalAt(std::time(nullptr));
}

void ScheduleSetClock(std::function<ScheduleLocalTime()> clock) {
    Clock() = std::move(clock);
}

void ScheduleStartClockAt(int minute) {
    // The queue is asked each time: a test may install another one over its life
    const double origin = Queue::Main().now();
    ScheduleSetClock([origin, start = minute * 60LL] {
        const auto passed = static_cast<long long>(std::floor(Queue::Main().now() - origin));
        // The second remainder keeps the result in 0..604799 when the queue's time lies before the
        // origin: start 0 and passed -1 give 604799, Sunday 23:59:59.
        const long long second = ((start + passed) % WeekSeconds + WeekSeconds) % WeekSeconds;
        const int ofWeek = static_cast<int>(second / 60);
        const int day = ofWeek / ScheduleDayMinutes + 1; // 1 Monday .. 7 Sunday
        // Turns Monday first into Sunday first: day 7 becomes 1 and day 1 becomes 2.
        return ScheduleLocalTime{day % 7 + 1, ofWeek % ScheduleDayMinutes / 60, ofWeek % 60,
                                 static_cast<int>(second % 60)};
    });
}

std::string ScheduleClockText(const ScheduleLocalTime& time) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", time.hour, time.minute);
    return text;
}
