/*
 * Checks the arithmetic under the schedule texts: moments to minutes of the week and back, and
 * building, validating, measuring and searching windows. Minutes run from 0 at Monday 00:00 to
 * 10079 at Sunday 23:59, and the week is a ring, so a window may start on Sunday and end on
 * Monday. Bad or null text gives -1, false or 0, depending on the function.
 */
#include "schedule/Windows.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The caller supplies the buffer, and the return turns it into a std::string, which relies on the
// function ending it with a NUL.
std::string Window(int day, int startHour, int startMinute, int endHour, int endMinute) {
    char out[ScheduleWindowSize];
    ScheduleWindow(day, startHour, startMinute, endHour, endMinute, out);
    return out;
}

std::string MomentAt(long long minutes) {
    char out[ScheduleMomentSize];
    ScheduleMomentAt(minutes, out);
    return out;
}

} // namespace

TEST(ScheduleDay, ConvertsThePlatformWeekday) {
    const int expected[8] = {0, 7, 1, 2, 3, 4, 5, 6}; // index: weekday 1 Sunday .. 7 Saturday
    for (int weekday = 1; weekday <= 7; ++weekday)
        EXPECT_EQ(ScheduleDay(weekday), expected[weekday]);
}

TEST(ScheduleMinutes, ReadsValidMomentsAndRefusesTheRest) {
    struct Case {
        const char* text;
        int minutes;
    };
    // Only the first five characters count, so a whole window gives its start: Monday 22:00 is 22
    // * 60 = 1320. Days 0 and 8, hour 24 and minute 60 are out of range.
    const Case cases[] = {
        {"10000", 0},  {"72359", 10079}, {"11230", 750}, {"12200-20600", 1320}, {"00000", -1},
        {"80000", -1}, {"12400", -1},    {"10060", -1},  {"1230", -1},          {"", -1},
        {"1 230", -1}, {"+1230", -1},    {nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(none)");
        EXPECT_EQ(ScheduleMinutes(c.text), c.minutes);
    }
}

TEST(ScheduleMinutes, StopsAtTheNulOfAShortBuffer) {
    // Under the address sanitizer this proves nothing past the NUL is read.
    const char shortText[3] = {'1', '2', '\0'};
    EXPECT_EQ(ScheduleMinutes(shortText), -1);
}

TEST(ScheduleMomentAt, WrapsAroundTheWeekBothWays) {
    EXPECT_EQ(MomentAt(0), "10000");
    EXPECT_EQ(MomentAt(-1), "72359");
    EXPECT_EQ(MomentAt(10080), "10000");
    EXPECT_EQ(MomentAt(10079), "72359");
    EXPECT_EQ(MomentAt(750 + 3 * 10080), "11230");
    // The LL suffix keeps the product out of int overflow. The C++ remainder here is -1, which has
    // to be lifted by a week to 10079.
    EXPECT_EQ(MomentAt(-10080 * 1000000LL - 1), "72359");
}

TEST(ScheduleValid, AcceptsOnlyElevenCharacterWindowsOfTwoDifferentMoments) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"10800-11600", true},   {"72200-10600", true},
        {"11600-10800", true},   {"10800-10800", false},
        {"10800+11600", false},  {"10800-1160", false},
        {"10800-116000", false}, {"12400-13000", false},
        {"10800-80000", false},  {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(none)");
        EXPECT_EQ(ScheduleValid(c.text), c.valid);
    }
}

TEST(ScheduleWindow, EndsOnTheNextDayWhenTheEndIsNotLater) {
    EXPECT_EQ(Window(1, 8, 0, 16, 0), "10800-11600");
    EXPECT_EQ(Window(1, 22, 0, 6, 0), "12200-20600");
    EXPECT_EQ(Window(7, 22, 0, 6, 0), "72200-10600"); // Sunday into Monday
    EXPECT_EQ(Window(3, 0, 0, 23, 59), "30000-32359");
    // Midnight is not later than 23:59, so the end moves to the next day, and the day after 7 is
    // 1.
    EXPECT_EQ(Window(7, 23, 59, 0, 0), "72359-10000");
}

TEST(ScheduleContains, IncludesTheStartAndExcludesTheEnd) {
    struct Case {
        const char* window;
        int minute;
        bool in;
    };
    // Sunday 22:00 is minute 9960, so 10000 lies before the end of the week and 100 after it, both
    // inside the same window.
    const Case cases[] = {
        {"12200-20600", 1320, true},  {"12200-20600", 1799, true},  {"12200-20600", 1800, false},
        {"12200-20600", 1319, false}, {"72200-10600", 10000, true}, {"72200-10600", 100, true},
        {"72200-10600", 360, false},  {"72200-10600", 5000, false}, {"10800-10800", 480, false},
        {"garbage", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << " @ " << c.minute);
        EXPECT_EQ(ScheduleContains(c.window, c.minute), c.in);
    }
}

TEST(ScheduleLength, CountsMinutesAcrossTheEndOfTheWeek) {
    EXPECT_EQ(ScheduleLength("10800-11600"), 480);
    EXPECT_EQ(ScheduleLength("72200-10600"), 480);
    // The end minus the start is 480 - 960 = -480, and adding a week of 10080 gives 9600.
    EXPECT_EQ(ScheduleLength("11600-10800"), 9600);
    EXPECT_EQ(ScheduleLength("10000-72359"), 10079);
    EXPECT_EQ(ScheduleLength("10800-10800"), 0);
    EXPECT_EQ(ScheduleLength(nullptr), 0);
}
