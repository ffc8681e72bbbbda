// The gateway's commands, and the schedule sync: the gateway forgets its schedule, time, vehicles
// and a changed key when it loses power, so every connection reads its schedule, gives it back
// when lost and sets its clock, but never while no window is known: older firmware that knows
// the time and has no window turns the charging port off every minute.
#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "link/Gateway.h"
#include "schedule/Clock.h"
#include "schedule/WindowTexts.h"
#include "texts/After.h"
#include "texts/Text.h"

#include <algorithm>

namespace {

// The gateway switches its port by its windows once a minute: a switch against them holds until
// that minute at most, and its answer is back a moment later.
constexpr double RelayCheckSeconds = 62;

std::vector<std::string> PhoneSchedule() {
    const auto& address = Gateway::address();
    return address ? Fleet::schedule(Fleet::gateway(*address)) : std::vector<std::string>{};
}

} // namespace

void Gateway::setKeyOnGateway(const std::string& key) {
    if (!ProtocolValidKey(key) || !Connected || !Address) return;
    const std::string before = Gateway::key();
    // Sent under the old key: the fleet still holds it while the payload is made.
    send("set_key " + key);
    // The gateway takes commands in order, so whatever follows must carry the new key: the store
    // takes it at once. The old key is kept beside it until the gateway confirms, because a link
    // that drops before the gateway took the change leaves the gateway obeying the old key only.
    if (!KeyChange || !FleetSameIgnoringCase(KeyChange->address, *Address))
        KeyChange = GatewayKeyChange{*Address, key, {}, false};
    if (before != key) KeyChange->earlier.push_back(before);
    KeyChange->after = key;
    Fleet::setKey(*Address, key);
}

void Gateway::scheduleListed(const ProtocolMessage& message) {
    // Before this connection's login only a list asked on a link since lost can arrive: it tells
    // nothing of this one, and what it set going could not reach the gateway.
    if (!Connected) return;
    const bool asked = !ListsAsked.empty();
    const bool current = !asked || ListsAsked.front() == ScheduleChanges;
    const bool own = asked && ListsAsked.front() == 0 && !std::exchange(OwnListRead, true);
    if (asked) ListsAsked.pop_front();
    if (!current) {
        // It may still list a window the user has just removed, or lack one just added.
        SchedulesCut = message.cut;
        if (ScheduleChange* change = unconfirmed();
            own && !message.windows.empty() && change && change->unread == Attempt)
            change->unread.reset(); // it had kept its schedule when the changes reached it
        if (own && message.windows.empty() && !PhoneSchedule().empty()) {
            // The gateway's own list, asked before the user's first change on this connection,
            // is empty: it lost its schedule with its power, and the lists asked after the
            // change would only hold what the change gave it. The whole schedule goes out.
            say(KitText("The gateway had lost its schedule: sending it again…"));
            sendSchedule();
            return;
        }
        changed();
        return;
    }
    const std::vector<std::string> phone = PhoneSchedule();
    if (message.windows.empty() && !phone.empty() && !Resent) {
        Resent = true;
        say(KitText("The gateway had lost its schedule: sending it again…"));
        sendSchedule();
        return;
    }
    if (ScheduleChange* change = unconfirmed()) {
        if (change->unread && !phone.empty()) {
            // Changes that reached a gateway whose own list was never read: what it holds may
            // be only what they gave it after it lost its power. The whole schedule goes out,
            // and the list asked after it decides.
            sendSchedule();
            changed();
            return;
        }
        change->unread.reset();
        if (change->attempt != Attempt) {
            // Changes made on a link that was lost before the gateway confirmed them: they go
            // out again, and the list asked after them decides.
            resendChange(*change);
            changed();
            return;
        }
        std::erase_if(Unconfirmed,
                      [change](const ScheduleChange& each) { return &each == change; });
    }
    Schedules = message.windows;
    SchedulesCut = message.cut;
    if (Address) {
        // A cut list may not hold every window: keep the phone's too.
        std::vector<std::string> windows = message.cut ? phone : std::vector<std::string>{};
        windows.insert(windows.end(), message.windows.begin(), message.windows.end());
        Fleet::setSchedule(*Address, windows);
    }
    const std::size_t count = PhoneSchedule().size();
    if (count > 0) {
        say(KitFormat(KitText("Charging schedule: %ld windows", count), {count}));
        if (!ClockSet) {
            setClock();
            queue("relay_status");
        }
    } else {
        say(KitText("The gateway has no charging schedule."));
    }
}

Gateway::ScheduleChange* Gateway::unconfirmed() {
    if (!Address) return nullptr;
    for (ScheduleChange& change : Unconfirmed) {
        if (FleetSameIgnoringCase(change.address, *Address)) return &change;
    }
    return nullptr;
}

void Gateway::noteChange(const std::string& command) {
    if (!Address) return;
    ScheduleChange* change = unconfirmed();
    if (!change) change = &Unconfirmed.emplace_back(ScheduleChange{*Address, {}, Attempt});
    if (change->attempt != Attempt) {
        // Changes from a link lost before the gateway took them go out first, so the list
        // asked after this change confirms them too.
        for (const std::string& earlier : change->commands)
            queue(earlier);
    }
    change->commands.push_back(command);
    change->attempt = Attempt;
    if (!OwnListRead && !change->unread) change->unread = Attempt;
}

void Gateway::sendSchedule() {
    if (!Connected) return;
    const std::vector<std::string> windows = PhoneSchedule();
    if (windows.empty()) return;
    // The whole schedule goes out, and stays unconfirmed until a list asked after it comes: a
    // link lost before the gateway took all of it sends it again on the next connection.
    // Removals not yet confirmed go out first with it; the windows replace earlier additions.
    ScheduleChange* change = unconfirmed();
    if (!change) change = &Unconfirmed.emplace_back(ScheduleChange{*Address, {}, Attempt});
    std::vector<std::string> commands;
    for (std::string& command : change->commands) {
        const bool removal = command.starts_with("delete_schedule ");
        if (removal &&
            std::find(windows.begin(), windows.end(), command.substr(16)) == windows.end() &&
            std::find(commands.begin(), commands.end(), command) == commands.end())
            commands.push_back(std::move(command));
    }
    for (const std::string& window : windows)
        commands.push_back("create_schedule " + window);
    change->commands = std::move(commands);
    change->unread.reset();
    resendChange(*change);
}

void Gateway::resendChange(ScheduleChange& change) {
    if (!Connected) return; // kept for the next connection, which sends it
    change.attempt = Attempt;
    Resent = true;
    ++ScheduleChanges;
    for (const std::string& command : change.commands)
        queue(command);
    setClock();
    queue("list_schedules");
    queue("relay_status");
}

void Gateway::readBeforeChange() {
    if (!OwnListQueued) queue("list_schedules");
}

void Gateway::setClock() {
    // The offset first: should it change in between, the next minute's check sends again.
    if (Connected) ClockOffset = ScheduleLocalNow().utcOffset;
    queue("sync_time " + ScheduleNowMoment());
}

void Gateway::addWindows(const std::vector<std::string>& windows) {
    if (!Connected) return;
    readBeforeChange();
    Resent = true;
    ++ScheduleChanges;
    for (const std::string& window : windows) {
        if (!ScheduleIsValid(window)) continue;
        if (Address) Fleet::addWindow(*Address, window);
        noteChange("create_schedule " + window);
        queue("create_schedule " + window);
    }
    setClock();
    queue("list_schedules");
    queue("relay_status");
    changed();
}

void Gateway::removeWindow(const std::optional<std::string>& window) {
    if (!window || !Connected) return;
    readBeforeChange();
    ++ScheduleChanges;
    if (Address) Fleet::removeWindow(*Address, *window);
    noteChange("delete_schedule " + *window);
    queue("delete_schedule " + *window);
    queue("list_schedules");
    queue("relay_status");
    changed();
}

void Gateway::scanScooters() {
    send("scan_scooters");
}

void Gateway::listRegistered() {
    send("list_registered");
}

void Gateway::registerVehicle(const std::string& name) {
    send("register " + name);
}

void Gateway::unregister(const std::string& name) {
    send("unregister " + name);
    if (Vehicle && *Vehicle == name) {
        Vehicle.reset();
        SentLock.reset();
        SentLight.reset();
    }
}

void Gateway::connectScooter(const std::string& name) {
    // Shown as held only when the command can go out: on a live link, as one command.
    if (!Connected || !ProtocolSafeCommand(name)) return;
    send("connect " + name);
    if (Vehicle != name) {
        SentLock.reset();
        SentLight.reset();
    }
    Vehicle = name;
    changed();
}

void Gateway::toggleParking(const std::string& name) {
    send("toggle_parking " + name);
}

void Gateway::releaseScooter() {
    send("disconnect");
    Vehicle.reset();
    SentLock.reset();
    SentLight.reset();
    changed();
}

void Gateway::setRelay(bool on) {
    send(on ? "enable_charging" : "disable_charging");
    RelayChoice.reset();
    const std::vector<std::string> windows = PhoneSchedule();
    if (!Connected || windows.empty() || ScheduleAnyContains(windows, ScheduleNowMinutes()) == on)
        return;
    const std::int64_t round = ++RelayRound;
    RelayChoice = RelayCheck{on, round, false};
    KitAfter(
        [round, attempt = Attempt] {
            if (Attempt != attempt || !Connected || !RelayChoice || RelayChoice->round != round)
                return;
            RelayChoice->asked = true;
            send("relay_status");
        },
        RelayCheckSeconds);
}

std::string Gateway::relayAnswered(bool on) {
    const bool checked = RelayChoice && RelayChoice->asked;
    const bool turned = checked && RelayChoice->on != on;
    if (checked) RelayChoice.reset();
    if (!turned)
        return on ? KitText("The charging port is on.") : KitText("The charging port is off.");
    return KitFormat(on ? KitText("The schedule turned charging on again at %@")
                        : KitText("The schedule turned charging off again at %@"),
                     {ScheduleClockText(ScheduleLocalNow())});
}

void Gateway::tellVehicle(const std::string& command, std::optional<GatewaySent>& kept) {
    if (!Connected || !Vehicle) return;
    send(command);
    kept = GatewaySent{command, ScheduleLocalNow()};
    changed();
}

void Gateway::lock(bool locked) {
    tellVehicle(locked ? "lock" : "unlock", SentLock);
}

void Gateway::light(bool on) {
    tellVehicle(on ? "light_on" : "light_off", SentLight);
}
