/*
 * Tests the texts of weekly time windows: validity, order, membership, description, length and the
 * parsing of a gateway's answer. A window is two moments joined by a dash, each a day digit from 1
 * for Monday and a time as hhmm, and it may run past the end of the week. Moments are also counted
 * in minutes from Monday 00:00. The clock and the text lookup are shared by the whole process, so
 * tests that replace them set them back at the end.
 */
#include "schedule/WindowTexts.h"

#include "schedule/Clock.h"
#include "texts/Text.h"

#include <gtest/gtest.h>

using Windows = std::vector<std::string>;

TEST(ScheduleIsValid, NeedsExactlyElevenCharacters) {
    EXPECT_TRUE(ScheduleIsValid("10800-11600"));
    // The explicit length keeps the zero byte in the string, which would otherwise end at it and
    // pass as a valid window.
    EXPECT_FALSE(ScheduleIsValid(std::string("10800-11600\0", 12)));
    // Eleven characters long, so the length alone does not make a window valid.
    EXPECT_FALSE(ScheduleIsValid(std::string("10800\0-1160", 11)));
    EXPECT_FALSE(ScheduleIsValid(""));
    EXPECT_FALSE(ScheduleIsValid(" 10800-11600"));
}

TEST(ScheduleSorted, KeepsValidWindowsOnceInWeekOrder) {
    EXPECT_EQ(ScheduleSorted({"30800-31600", "10800-11600", "10800-11600", "abc"}),
              (Windows{"10800-11600", "30800-31600"}));
    // Equal starts are ordered by their end. The window from Sunday to Monday goes last, because
    // its start counts and not its end.
    EXPECT_EQ(ScheduleSorted({"72200-10600", "10800-12000", "10800-11600"}),
              (Windows{"10800-11600", "10800-12000", "72200-10600"}));
    EXPECT_EQ(ScheduleSorted({}), Windows{});
}

TEST(ScheduleAnyContains, SkipsWhatIsNoWindow) {
    const Windows list{"abc", "10800-11600", "72200-10600"};
    // 480 is Monday 08:00, the first minute of the second entry. 100 is Monday 01:40, inside the
    // window that began on Sunday, and 960 is Monday 16:00, an end that no longer belongs to its
    // window.
    EXPECT_TRUE(ScheduleAnyContains(list, 480));
    EXPECT_TRUE(ScheduleAnyContains(list, 100));
    EXPECT_FALSE(ScheduleAnyContains(list, 960));
    EXPECT_FALSE(ScheduleAnyContains({}, 0));
}

TEST(ScheduleNowMoment, ReadsTheLocalDayAndTimeFromTheClock) {
    struct Case {
        ScheduleLocalTime now;
        const char* moment;
        int minutes;
    };
    // The clock counts weekdays from Sunday as 1, the moments from Monday as 1. Saturday 7 becomes
    // day 6, and 5 × 1440 + 12 × 60 + 30 = 7950.
    const Case cases[] = {
        {{1, 23, 59}, "72359", 10079}, // Sunday
        {{2, 0, 0}, "10000", 0},       // Monday
        {{7, 12, 30}, "61230", 7950},  // Saturday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        ScheduleSetClock([&] { return c.now; });
        EXPECT_EQ(ScheduleNowMoment(), c.moment);
        EXPECT_EQ(ScheduleNowMinutes(), c.minutes);
    }
    // The installed function refers to the loop's case, which is gone by now, so it must not stay
    // in place.
    ScheduleSetClock(nullptr);
}

TEST(ScheduleDescribe, NamesDaysAndTimes) {
    EXPECT_EQ(ScheduleDescribe("10800-11600"), "Monday 08:00 – 16:00");
    EXPECT_EQ(ScheduleDescribe("12200-20600"), "Monday 22:00 – Tuesday 06:00");
    // The end lies before the start on the same day, so the window runs almost a whole week and
    // the day is named twice.
    EXPECT_EQ(ScheduleDescribe("11600-10800"), "Monday 16:00 – Monday 08:00");
    EXPECT_EQ(ScheduleDescribe("72200-10600"), "Sunday 22:00 – Monday 06:00");
    EXPECT_EQ(ScheduleDescribe("abc"), "abc");
    EXPECT_EQ(ScheduleDescribe(""), "");
}

TEST(ScheduleDescribe, ShowsTranslatedDayNames) {
    KitSetTextLookup([](const std::string& source) {
        return source == "Monday" ? std::string("Montag") : source;
    });
    EXPECT_EQ(ScheduleDescribe("10800-11600"), "Montag 08:00 – 16:00");
    KitSetTextLookup(nullptr);
}

TEST(ScheduleLengthText, SaysHoursAndMinutes) {
    EXPECT_EQ(ScheduleLengthText("10800-11600"), "8 hours");
    EXPECT_EQ(ScheduleLengthText("10800-10930"), "1 h 30 min");
    EXPECT_EQ(ScheduleLengthText("10800-10900"), "1 hours");
    // The same time one day later is a full 1440 minutes, not an empty window.
    EXPECT_EQ(ScheduleLengthText("10800-20800"), "24 hours");
    EXPECT_EQ(ScheduleLengthText("10800-10801"), "0 h 1 min");
    EXPECT_EQ(ScheduleLengthText("nope"), "");
}

TEST(ScheduleDays, AreTheSevenEnglishNamesFromMonday) {
    EXPECT_EQ(ScheduleDays().front(), "Monday");
    EXPECT_EQ(ScheduleDays().back(), "Sunday");
}

TEST(ScheduleListed, ReadsTheGatewaysScheduleAnswer) {
    struct Case {
        const char* text;
        Windows windows;
        bool cut;
    };
    // The header must be in capitals, and line ends with or without a carriage return are
    // accepted. Order and duplicates stay as the gateway sent them. A last line that is no window
    // is left out and sets the flag, but the flag can also be set when every line was read.
    const Case cases[] = {
        {"No schedules configured.", {}, false},
        {"sched:10800-11600", {}, false},
        {"SCHED:", {}, false},
        {"SCHED:\n12200-20600\n10800-11600", {"12200-20600", "10800-11600"}, false},
        {"SCHED:\r\n12200-20600\r\n10800-11600\r\n\r\n", {"12200-20600", "10800-11600"}, false},
        {"SCHED:\n12200-20600\n10800-11600\n30800-31600",
         {"12200-20600", "10800-11600", "30800-31600"},
         true},
        {"SCHED:\n12200-20600\nxyz", {"12200-20600"}, true},
        {"SCHED:\n10800-11600\n10800-11600", {"10800-11600", "10800-11600"}, false},
        {"SCHED:10800-11600", {"10800-11600"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected value, so the check fails if the function never
        // writes the flag.
        bool cut = !c.cut;
        EXPECT_EQ(ScheduleListed(c.text, &cut), c.windows);
        EXPECT_EQ(cut, c.cut);
        EXPECT_EQ(ScheduleListed(c.text, nullptr), c.windows); // no place for the flag
    }
}
