// The schedule functions on arbitrary text: the gateway's schedule answer, and every window
// function on whatever bytes a stored document or an answer line may hold.
#include "schedule/WindowTexts.h"
#include "schedule/Windows.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool cut = false;
    const auto windows = ScheduleListed(text, &cut);
    for (const std::string& window : windows) {
        const int length = ScheduleLength(window.c_str());
        if (length < 1 || length >= ScheduleWeekMinutes) std::abort();
        if (ScheduleDescribe(window).empty() || ScheduleLengthText(window).empty()) std::abort();
        const int start = ScheduleMinutes(window.c_str());
        if (!ScheduleContains(window.c_str(), start)) std::abort();
    }
    const auto sorted = ScheduleSorted(windows);
    if (sorted.size() > windows.size()) std::abort();
    // The raw byte functions on the text as a C string (it stops at the first NUL).
    ScheduleValid(text.c_str());
    ScheduleMinutes(text.c_str());
    ScheduleDescribe(text);
    ScheduleAnyContains({text}, static_cast<int>(size % ScheduleWeekMinutes));
    return 0;
}
