#pragma once
// Charging windows as the app's text values: validation, ordering, wording, the clock's moment
// and the gateway's schedule answer. Thin wrappers around schedule/Windows.h.

#include <array>
#include <string>
#include <string_view>
#include <vector>

// True when the text is exactly eleven characters and a valid window.
bool ScheduleIsValid(std::string_view text);

// The valid windows of the list, each once, in ascending text order (the order of their start
// moments through the week, Monday 00:00 first).
std::vector<std::string> ScheduleSorted(const std::vector<std::string>& list);

// True when some valid window of the list contains the minute of the week.
bool ScheduleAnyContains(const std::vector<std::string>& list, int minute);

// The moment text ("DHHMM") of the phone's current local day and time; seconds are dropped.
std::string ScheduleNowMoment();
// The minute of the week of ScheduleNowMoment.
int ScheduleNowMinutes();

// The window in words ("Monday 22:00 – Tuesday 06:00"); a text that is no valid window comes
// back as it is.
std::string ScheduleDescribe(std::string_view window);

// The window's length in words ("8 hours", "1 h 30 min"); empty when it is no valid window.
std::string ScheduleLengthText(std::string_view window);

// The seven English day names, Monday first; shown through KitText.
const std::array<std::string, 7>& ScheduleDays();

// The windows of a schedule answer ("SCHED:" and one window per line), in the order received,
// duplicates included. `cut`, when given, tells whether the gateway may hold more than it told:
// three or more windows, or a line that was no window. A text without the prefix gives none.
std::vector<std::string> ScheduleListed(std::string_view text, bool* cut);
