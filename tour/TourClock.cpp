#include "tour/TourClock.h"

#include "schedule/Clock.h"

#include <chrono>

void TourInstallClock() {
    // Wednesday (the platform's day 4) at 10:00, in seconds since Sunday began.
    constexpr long Day = 24 * 60 * 60;
    constexpr long Start = 3 * Day + 10 * 60 * 60;
    // A steady clock: the tour's hour never jumps with the system's.
    const auto started = std::chrono::steady_clock::now();
    ScheduleSetClock([started] {
        const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::steady_clock::now() - started);
        const long now = (Start + static_cast<long>(elapsed.count())) % (7 * Day);
        return ScheduleLocalTime{static_cast<int>(now / Day) + 1,
                                 static_cast<int>(now % Day / 3600),
                                 static_cast<int>(now % 3600 / 60), static_cast<int>(now % 60), 0};
    });
}
