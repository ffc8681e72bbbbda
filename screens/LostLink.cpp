#include "screens/LostLink.h"

#include "link/Gateway.h"
#include "schedule/Clock.h"
#include "texts/Text.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int DaySeconds = 24 * 60 * 60;

// The phone's local time of day that many seconds from now, as hours, minutes and seconds.
std::string LocalTimeIn(double seconds) {
    const ScheduleLocalTime now = ScheduleLocalNow();
    const int at =
        (now.hour * 3600 + now.minute * 60 + now.second + static_cast<int>(std::ceil(seconds))) %
        DaySeconds;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", at / 3600, at / 60 % 60, at % 60);
    return text;
}

} // namespace

std::optional<std::string> PartsLostLinkTitle(const std::string& address) {
    if (Gateway::reconnecting() && Gateway::lookingFor(address) && !Gateway::at(address))
        return KitText("Connection lost — looking again");
    if (Gateway::notFound(address) && Gateway::lastSeen()) {
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d", Gateway::lastSeen()->hour,
                      Gateway::lastSeen()->minute);
        return KitFormat(KitText("Not found since %@"), {std::string(time)});
    }
    return std::nullopt;
}

std::optional<std::string> PartsNextSearch(const std::string& address) {
    if (!Gateway::reconnecting() || !Gateway::lookingFor(address) || Gateway::at(address))
        return std::nullopt;
    if (const auto in = Gateway::nextSearchIn())
        return KitFormat(KitText("Next search at %@"), {LocalTimeIn(*in)});
    return KitText("Searching now…");
}
