// The gateway's clock across changes of the phone's UTC offset. The gateway has no idea of time
// zones: it counts from the local day and time it was given, so when the phone's clock jumps an
// hour for daylight saving (or the phone travels), every window on the gateway would start an
// hour early or late until the next connection. A check at each minute boundary on the main
// queue sends the time again.
#include "fleet/Fleet.h"
#include "link/Gateway.h"
#include "schedule/Clock.h"
#include "texts/After.h"

namespace {

// Runs the check at the next minute boundary of the phone's clock.
void CheckAtNextMinute(std::int64_t attempt) {
    const int second = ScheduleLocalNow().second;
    KitAfter([attempt] { Gateway::minutePassed(attempt); }, second < 60 ? 60 - second : 1);
}

} // namespace

void Gateway::watchClock() {
    // A key change on the gateway is answered like a login: one chain of checks per connection.
    if (ClockWatch == Attempt) return;
    ClockWatch = Attempt;
    CheckAtNextMinute(Attempt);
}

void Gateway::minutePassed(std::int64_t attempt) {
    if (attempt != Attempt || ClockWatch != attempt || !Connected) return;
    const bool anyWindow = Address && !Fleet::schedule(Fleet::gateway(*Address)).empty();
    // Only a clock already given is given again: never while no window is known.
    if (anyWindow && ClockOffset && *ClockOffset != ScheduleLocalNow().utcOffset) setClock();
    CheckAtNextMinute(attempt);
}
