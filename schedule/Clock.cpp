#include "schedule/Clock.h"

#include <ctime>

namespace {

std::function<ScheduleLocalTime()>& Clock() {
    static std::function<ScheduleLocalTime()> clock;
    return clock;
}

ScheduleLocalTime SystemLocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_wday + 1, local.tm_hour, local.tm_min, local.tm_sec,
            static_cast<int>(local.tm_gmtoff)};
}

} // namespace

ScheduleLocalTime ScheduleLocalNow() {
    return Clock() ? Clock()() : SystemLocalNow();
}

void ScheduleSetClock(std::function<ScheduleLocalTime()> clock) {
    Clock() = std::move(clock);
}
