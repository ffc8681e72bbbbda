/*
 * Acts out the gateway's side of the exchange: receive checks the key in front of the first colon
 * and hands the rest to act, which changes the state and answers through say. Scans, registrations
 * and the clock wait in later and lapse once the life they were booked in has ended. tick moves
 * the clock on and lets the windows set the relay, but only while the time is known. Because
 * waiting blocks change the same state, a power loss has to end the old life before it clears
 * anything.
 */
#include "sim/Firmware.h"

#include "protocol/Protocol.h"
#include "schedule/WindowTexts.h"
#include "schedule/Windows.h"
#include "texts/After.h"

#include <algorithm>

namespace {

constexpr std::size_t WindowsPerAnswer = 3; // the firmware tells at most three windows at a time

// Matches a command that carries an argument. The words passed in end in a space, so "register
// Tandem" yields "Tandem", while a bare "register" does not match and ends as an unknown command.
// Without a match argument is left as it was.
bool Takes(const std::string& command, std::string_view word, std::string& argument) {
    if (!command.starts_with(word)) return false;
    argument = command.substr(word.size());
    return true;
}

} // namespace

SimFirmware::SimFirmware(std::string factoryKey, std::vector<SimVehicle> nearby)
    : _factoryKey(std::move(factoryKey)), _key(_factoryKey), _nearby(std::move(nearby)) {
    // _powered is already true here but _life is still empty, so the call gets past the early
    // return and starts the first life and its clock.
    setPowered(true);
}

SimFirmware::~SimFirmware() = default;

void SimFirmware::later(double seconds, std::function<void()> block) {
    KitAfter(
        [life = std::weak_ptr(_life), block = std::move(block)] {
            // The blocks capture this, so the test must come before the call: an expired life can
            // mean that the object itself is gone.
            if (!life.expired()) block();
        },
        seconds);
}

void SimFirmware::startClock() {
    // Replacing the token expires the previous one, so a tick still waiting ends its chain instead
    // of running beside the new one.
    _ticks = std::make_shared<int>(0);
    scheduleTick(_ticks);
}

void SimFirmware::setMinuteSeconds(double seconds) {
    _minuteSeconds = seconds;
    startClock();
}

// Each tick books the next. The token is passed on weakly, since a strong copy in the waiting
// block would keep a replaced clock running.
void SimFirmware::scheduleTick(std::weak_ptr<int> ticks) {
    later(_minuteSeconds, [this, ticks] {
        if (ticks.expired()) return;
        tick();
        scheduleTick(ticks);
    });
}

void SimFirmware::setPowered(bool powered) {
    if (powered == _powered && _life) return;
    _powered = powered;
    if (!powered) {
        _life.reset(); // every pending scan, registration and tick of this life is void
        return;
    }
    _life = std::make_shared<int>(0);
    startClock();
}

void SimFirmware::losePower() {
    // Ending the life first keeps a registration that is still waiting from adding its vehicle to
    // the list cleared below.
    setPowered(false);
    _key = _factoryKey;
    _clock.reset();
    _windows.clear();
    _registered.clear();
    _linked.reset();
    _parked.clear();
    _wifi = false;
    _relay = true; // the port is on when the gateway powers up without a schedule
    // Leaves the gateway powered even if it was off before. The new clock ticks, but the time
    // stays unknown until it is set again.
    setPowered(true);
}

void SimFirmware::tick() {
    // While the time is unknown the relay keeps its state, whether there are windows or not.
    if (!_clock) return;
    _clock = (*_clock + 1) % ScheduleWeekMinutes;
    // With windows the relay is set anew at each tick, so a charging command given by hand lasts
    // only until the next one.
    if (!_windows.empty()) {
        _relay = ScheduleAnyContains(_windows, *_clock);
    } else if (_turnsOffWithoutWindows) {
        _relay = false;
    }
}

bool SimFirmware::parking(const std::string& name) const {
    return std::find(_parked.begin(), _parked.end(), name) != _parked.end();
}

const SimVehicle* SimFirmware::near(const std::string& name) const {
    const auto it = std::find_if(_nearby.begin(), _nearby.end(),
                                 [&](const SimVehicle& vehicle) { return vehicle.name == name; });
    return it == _nearby.end() ? nullptr : &*it;
}

bool SimFirmware::isRegistered(const std::string& name) const {
    return std::any_of(_registered.begin(), _registered.end(),
                       [&](const SimVehicle& vehicle) { return vehicle.name == name; });
}

void SimFirmware::say(const std::string& answer) {
    if (_powered && _notify) _notify(answer);
}

void SimFirmware::receive(const std::string& payload) {
    if (!_powered) return;
    // Only the first colon divides key from command, so the colons of a time or a window stay in
    // the command.
    const std::size_t colon = payload.find(':');
    // A payload without a colon is refused like one with a wrong key, and the key must match in
    // full. Neither kind is recorded in _commands.
    if (colon == std::string::npos || payload.compare(0, colon, _key) != 0) {
        say("ERROR: Invalid API key");
        return;
    }
    const std::string command = payload.substr(colon + 1);
    _commands.push_back(command);
    act(command);
}

void SimFirmware::act(const std::string& command) {
    std::string argument;
    if (Takes(command, "set_key ", argument)) {
        if (!ProtocolValidKey(argument)) return say("ERROR: a key is 6 to 10 digits");
        // The next write already has to carry the new key.
        _key = argument;
        return say("API key updated successfully");
    }
    if (command == "relay_status") return say(_relay ? "RELAY: ON" : "RELAY: OFF");
    if (command == "enable_charging" || command == "disable_charging") {
        _relay = command == "enable_charging";
        return say(_relay ? "RELAY: ON" : "RELAY: OFF");
    }
    if (command == "list_schedules") {
        if (_windows.empty()) return say("No schedules configured");
        std::string answer = "SCHED:";
        // Of five windows the first three in stored order are told, and the answer gives no sign
        // of the other two.
        for (std::size_t i = 0; i < _windows.size() && i < WindowsPerAnswer; ++i)
            answer += "\n" + _windows[i];
        return say(answer);
    }
    if (Takes(command, "create_schedule ", argument)) {
        if (!ScheduleIsValid(argument)) return say("ERROR: bad window");
        // A repeated window gets the same answer as a new one but is stored once.
        if (std::find(_windows.begin(), _windows.end(), argument) == _windows.end())
            _windows.push_back(argument);
        return say("Schedule added");
    }
    if (Takes(command, "delete_schedule ", argument)) {
        std::erase(_windows, argument);
        return say("Schedule deleted");
    }
    if (Takes(command, "sync_time ", argument)) {
        // ScheduleMinutes is asked only about texts of five characters, the length of "08:30";
        // other lengths take the same error path as its negative result.
        const int minute = argument.size() == 5 ? ScheduleMinutes(argument.c_str()) : -1;
        if (minute < 0) return say("ERROR: bad time");
        _clock = minute;
        return say("Time synced");
    }
    if (command == "scan_scooters") {
        // A scan answers twice: at once that it is running, and after ScanSeconds with the names.
        later(ScanSeconds, [this] {
            std::string answer = "S:";
            for (const SimVehicle& vehicle : _nearby)
                answer += "\n" + vehicle.name;
            say(answer);
        });
        return say("Scanning…");
    }
    if (command == "list_registered") {
        if (_registered.empty()) return say("No registered devices");
        std::string answer = "L:";
        for (const SimVehicle& vehicle : _registered)
            answer += "\n" + vehicle.name + "|" + vehicle.address;
        return say(answer);
    }
    if (Takes(command, "register ", argument)) {
        const SimVehicle* vehicle = near(argument);
        if (!vehicle) return say("ERROR: " + argument + " is not near");
        // The block keeps its own copy of the vehicle, as the pointer from near leads into
        // _nearby.
        later(RegisterSeconds, [this, found = *vehicle] {
            // Tested when the wait ends, not when it starts: two requests for one vehicle within
            // RegisterSeconds both get this far, and the second must not list it again.
            if (!isRegistered(found.name)) _registered.push_back(found);
            say("Registered " + found.name);
        });
        return say("Registering " + argument);
    }
    if (Takes(command, "unregister ", argument)) {
        std::erase_if(_registered,
                      [&](const SimVehicle& vehicle) { return vehicle.name == argument; });
        // connect links registered vehicles only, so the link ends together with the registration.
        if (_linked == argument) _linked.reset();
        return say("Unregistered " + argument);
    }
    if (Takes(command, "connect ", argument)) {
        if (!isRegistered(argument)) return say("ERROR: " + argument + " is not registered");
        _linked = argument; // one vehicle at a time: the link moves
        return say("Linked to " + argument);
    }
    // Needs a registration but, unlike lock and light, no link.
    if (Takes(command, "toggle_parking ", argument)) {
        if (!isRegistered(argument)) return say("ERROR: " + argument + " is not registered");
        if (parking(argument)) {
            std::erase(_parked, argument);
            return say("Parking off");
        }
        _parked.push_back(argument);
        return say("Parking on");
    }
    if (command == "disconnect") {
        _linked.reset();
        return say("Vehicle let go");
    }
    if (command == "lock" || command == "unlock" || command == "light_on" ||
        command == "light_off") {
        if (!_linked) return say("ERROR: no vehicle linked");
        if (command == "lock" || command == "unlock") {
            _locked = command == "lock";
            return say(_locked ? "Locked" : "Unlocked");
        }
        _light = command == "light_on";
        return say(_light ? "Light on" : "Light off");
    }
    if (command == "ota_on") {
        _wifi = true;
        return say("WiFi on: OTA update ready");
    }
    say("ERROR: unknown command");
}
