// The phone's clock: the local time of an instant in a time zone with daylight saving, and the
// clock a run starts at a set moment, running on with the virtual queue.
#include "schedule/Clock.h"

#include "fakes/ManualQueue.h"
#include "schedule/Windows.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Sets the process's time zone for the life of the object.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* before = std::getenv("TZ")) _before = before;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (_before) {
            setenv("TZ", _before->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> _before;
};

std::string Said(const ScheduleLocalTime& t) {
    return std::to_string(t.weekday) + " " + std::to_string(t.hour) + ":" +
           std::to_string(t.minute) + ":" + std::to_string(t.second) + " " +
           std::to_string(t.utcOffset);
}

} // namespace

TEST(ScheduleLocalAt, FollowsTheZoneAcrossItsChanges) {
    const TimeZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case {
        std::time_t instant;
        const char* local; // weekday (1 Sunday) hour:minute:second, offset
    };
    const Case cases[] = {
        {1799118000, "3 4:0:0 3600"},   // Tuesday 5 January 2027, 03:00 UTC
        {1806195599, "1 1:59:59 3600"}, // the last second of winter time
        {1806195600, "1 3:0:0 7200"},   // summer time
        {1824944399, "1 2:59:59 7200"}, // the last second of summer time
        {1824944400, "1 2:0:0 3600"},   // winter time again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instant);
        EXPECT_EQ(Said(ScheduleLocalAt(c.instant)), c.local);
    }
}

TEST(ScheduleStartClockAt, StartsAtTheMomentAndRunsWithTheQueue) {
    ManualQueue queue;
    queue.advance(1000); // the queue's own time does not matter, only what passes from now
    struct Case {
        const char* start;
        double after;
        const char* local;
    };
    const Case cases[] = {
        {"20300", 0, "3 3:0:0 0"},       // Tuesday 03:00
        {"20300", 59.999, "3 3:0:59 0"}, // whole seconds only
        {"20300", 3600 * 24, "4 3:0:0 0"},
        {"61200", 0, "7 12:0:0 0"}, // Saturday noon
        {"72359", 61, "2 0:0:1 0"}, // over Sunday night into Monday
        {"10000", 7 * 86400 + 90, "2 0:1:30 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " after " + std::to_string(c.after));
        ScheduleStartClockAt(ScheduleMinutes(c.start));
        queue.advance(c.after);
        EXPECT_EQ(Said(ScheduleLocalNow()), c.local);
    }
    ScheduleSetClock(nullptr);
}
