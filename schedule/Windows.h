#pragma once
// Charging windows on plain byte strings. A moment text is "DHHMM" (day 1 Monday .. 7 Sunday,
// hour 00..23, minute 00..59) in a buffer of 6 bytes with its NUL; a window text is
// "DHHMM-DHHMM" in a buffer of 12. The same texts are kept in memory, in the fleet document and
// on the wire. A window runs from its start minute (inclusive) to its end minute (exclusive) and
// crosses from Sunday into Monday when its end lies before its start.

// ---- Sizes of the week and of the texts ----
inline constexpr int ScheduleWeekMinutes = 10080;
inline constexpr int ScheduleDayMinutes = 1440;
inline constexpr int ScheduleMomentSize = 6;  // five characters and the NUL
inline constexpr int ScheduleWindowSize = 12; // eleven characters and the NUL

// The day of this app (1 Monday .. 7 Sunday) for the platform's weekday (1 Sunday .. 7 Saturday).
int ScheduleDay(int weekday);

// Writes the moment text of day 1..7, hour 0..23 and minute 0..59; the caller keeps them in range.
void ScheduleMoment(int day, int hour, int minute, char out[ScheduleMomentSize]);

// The minute of the week (0..10079) of the first five characters of `s`, or -1 when `s` is null
// or they are no valid moment text. Never reads past a NUL.
int ScheduleMinutes(const char* s);

// Writes the moment text of `minutes` taken modulo the week, also for negative numbers.
void ScheduleMomentAt(long long minutes, char out[ScheduleMomentSize]);

// True when `s` is exactly eleven bytes, "-" at the sixth, two valid moments that differ.
bool ScheduleValid(const char* s);

// Writes the window that starts on `day` at the start time and ends at the end time, on the same
// day when that is later, else on the next day (Monday after Sunday).
void ScheduleWindow(int day, int startHour, int startMinute, int endHour, int endMinute,
                    char out[ScheduleWindowSize]);

// True when `window` is valid and `minute` lies in it.
bool ScheduleContains(const char* window, int minute);

// The window's length in minutes (1..10079), or 0 when it is not valid.
int ScheduleLength(const char* window);
