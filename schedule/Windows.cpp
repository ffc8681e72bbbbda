/*
 * Converts between moment texts, window texts and minutes of the week, with no state of its own.
 * ScheduleMinutes does the parsing and ScheduleMoment the writing; the window functions build on
 * these two. ReadSpan validates before it parses, so ScheduleContains and ScheduleLength work on
 * two different minutes in range.
 */
#include "schedule/Windows.h"

#include <cassert>
#include <cstring>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Start and end minutes of a valid window.
struct Span {
    int start;
    int end;
};

bool ReadSpan(const char* window, Span& span) {
    if (!ScheduleValid(window)) return false;
    span = {ScheduleMinutes(window), ScheduleMinutes(window + 6)};
    return true;
}

} // namespace

int ScheduleDay(int weekday) {
    // Sunday, 1, gives 6 and then 7; Monday, 2, gives 0 and then 1. The inner + 7 keeps the result
    // in 1..7 for negative input as well.
    return ((weekday + 5) % 7 + 7) % 7 + 1;
}

void ScheduleMoment(int day, int hour, int minute, char out[ScheduleMomentSize]) {
    assert(day >= 1 && day <= 7 && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59);
    out[0] = static_cast<char>('0' + day);
    out[1] = static_cast<char>('0' + hour / 10);
    out[2] = static_cast<char>('0' + hour % 10);
    out[3] = static_cast<char>('0' + minute / 10);
    out[4] = static_cast<char>('0' + minute % 10);
    out[5] = '\0';
}

int ScheduleMinutes(const char* s) {
    if (s == nullptr) return -1;
    // Checked in order, so a NUL stops the reading before anything past it.
    for (int i = 0; i < 5; ++i) {
        if (!IsDigit(s[i])) return -1;
    }
    const int day = s[0] - '0';
    const int hour = (s[1] - '0') * 10 + (s[2] - '0');
    const int minute = (s[3] - '0') * 10 + (s[4] - '0');
    if (day < 1 || day > 7 || hour > 23 || minute > 59) return -1;
    return (day - 1) * ScheduleDayMinutes + hour * 60 + minute;
}

void ScheduleMomentAt(long long minutes, char out[ScheduleMomentSize]) {
    long long r = minutes % ScheduleWeekMinutes;
    if (r < 0) r += ScheduleWeekMinutes;
    const int m = static_cast<int>(r);
    ScheduleMoment(m / ScheduleDayMinutes + 1, (m / 60) % 24, m % 60, out);
}

bool ScheduleValid(const char* s) {
    // strnlen looks at no more than twelve bytes, so a longer text is refused without being read
    // to its end. The length test comes first because s[5] and s + 6 rely on it.
    if (s == nullptr || strnlen(s, ScheduleWindowSize) != 11 || s[5] != '-') return false;
    const int start = ScheduleMinutes(s);
    const int end = ScheduleMinutes(s + 6);
    return start >= 0 && end >= 0 && start != end;
}

void ScheduleWindow(int day, int startHour, int startMinute, int endHour, int endMinute,
                    char out[ScheduleWindowSize]) {
    const int base = (day - 1) * ScheduleDayMinutes;
    const int start = base + startHour * 60 + startMinute;
    // Sunday 22:00 to 06:00 gives start 9960 and end 9000, moved on to 10440, which
    // ScheduleMomentAt wraps to 360, Monday 06:00. Equal times give a window of 24 hours.
    int end = base + endHour * 60 + endMinute;
    // An end not after the start is on the next day.
    if (end <= start) end += ScheduleDayMinutes;
    ScheduleMomentAt(start, out);
    // Must follow the first ScheduleMomentAt, which leaves its NUL at this place.
    out[5] = '-';
    ScheduleMomentAt(end, out + 6);
}

bool ScheduleContains(const char* window, int minute) {
    Span span{};
    if (!ReadSpan(window, span)) return false;
    if (span.start < span.end) return span.start <= minute && minute < span.end;
    return minute >= span.start || minute < span.end; // across the end of the week
}

int ScheduleLength(const char* window) {
    Span span{};
    if (!ReadSpan(window, span)) return 0;
    const int length = span.end - span.start;
    // Sunday 22:00 to Monday 06:00 is 360 - 9960 = -9600, and a week more makes 480. Zero cannot
    // occur, as a valid window has two different moments.
    return length > 0 ? length : length + ScheduleWeekMinutes;
}
