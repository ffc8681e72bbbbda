#pragma once
// The phone's local day and time, as the charging schedule needs it. Tests set their own clock;
// nothing else may depend on the real time of day.

#include <ctime>
#include <functional>
#include <string>

struct ScheduleLocalTime {
    int weekday;       // the platform's numbering: 1 Sunday .. 7 Saturday
    int hour;          // 0..23
    int minute;        // 0..59
    int second = 0;    // 0..60 (a leap second)
    int utcOffset = 0; // seconds east of UTC in force now; it changes with daylight saving
};

// The local weekday, hour and minute of the present instant, in the phone's time zone.
ScheduleLocalTime ScheduleLocalNow();

// The hour and minute as the phone's clock shows them: "07:05".
std::string ScheduleClockText(const ScheduleLocalTime& time);

// The local time of an instant in the process's time zone (the TZ variable, else the system's).
ScheduleLocalTime ScheduleLocalAt(std::time_t instant);

// The phone's calendar day, "2027-01-05", in its time zone.
std::string ScheduleLocalDay();
// Replaces the day behind ScheduleLocalDay; an empty function restores the phone's calendar.
void ScheduleSetDay(std::function<std::string()> day);

// Replaces the clock behind ScheduleLocalNow; an empty function restores the phone's clock.
void ScheduleSetClock(std::function<ScheduleLocalTime()> clock);

// Replaces the clock with one that reads the minute of the week `minute` (0 Monday 00:00, as
// ScheduleMinutes counts) now and runs on with the main queue installed now: a run shows the
// same days and times whenever it takes place, and on a manual queue its time is virtual. The
// offset from UTC stays 0.
void ScheduleStartClockAt(int minute);
