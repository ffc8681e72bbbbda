/*
 * Plays the Bluetooth surroundings of the app: SimWorld owns the gateways and the radio's state,
 * and SimCentral answers the app's calls from them. State changes mostly happen at once, while the
 * delegate hears of them through SimWorld::later, after the latency. Each delayed report therefore
 * checks again whether the central still exists and, for scans and connections, whether the
 * situation it was booked for still holds. A world is filled by Demo, by FromJson or gateway by
 * gateway through addGateway, and install makes it the source of the app's centrals.
 */
#include "sim/World.h"

#include "fleet/Reads.h"
#include "link/Gateway.h"
#include "protocol/Protocol.h"
#include "schedule/WindowTexts.h"
#include "schedule/Windows.h"
#include "texts/After.h"
#include "texts/Visible.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

// ---- The world ----

SimWorld::SimWorld() = default;

SimWorld::~SimWorld() {
    // The central holds a plain pointer to the world, which its methods test for null, so it has
    // to be told before the world goes.
    if (_central) _central->worldGone();
}

// Builds the firmware completely before the peripheral takes it over. The returned reference stays
// good while the world keeps the gateway, since _gateways holds shared pointers and may grow
// freely.
SimPeripheral& SimWorld::addGateway(const SimGatewaySetup& setup) {
    auto firmware = std::make_unique<SimFirmware>(ProtocolDefaultKey, setup.nearby);
    // Sets the current key only; the factory key stays ProtocolDefaultKey. A gateway set up with
    // "246810" thus obeys the default key again after a power loss. An empty text means no key of
    // its own.
    if (!setup.key.empty()) firmware->setKey(setup.key);
    std::vector<SimVehicle> registered;
    // Setups register vehicles by name, and the address comes from the matching entry in nearby. A
    // name that matches no nearby vehicle is dropped without a message.
    for (const std::string& name : setup.registered) {
        for (const SimVehicle& vehicle : setup.nearby) {
            if (vehicle.name == name) registered.push_back(vehicle);
        }
    }
    firmware->setRegistered(registered);
    firmware->setWindows(setup.windows);
    firmware->setClock(setup.clock);
    firmware->setTurnsOffWithoutWindows(setup.turnsOffWithoutWindows);
    // Gateways added after a change of the minute's length must follow it too, so the world
    // remembers the value and passes it on here.
    firmware->setMinuteSeconds(_minuteSeconds);
    auto gateway = std::make_shared<SimPeripheral>(*this, setup.identifier, setup.name,
                                                   SimSignal(setup.rssi), std::move(firmware));
    _gateways.push_back(gateway);
    return *gateway;
}

SimPeripheral* SimWorld::gateway(const std::string& identifier) const {
    for (const auto& gateway : _gateways) {
        if (gateway->identifier() == identifier) return gateway.get();
    }
    return nullptr;
}

void SimWorld::install() {
    // The maker captures this, so the world has to exist for as long as centrals may be made
    // through it.
    BluetoothCentral::InstallMaker([this](CentralDelegate& delegate) {
        return std::make_unique<SimCentral>(*this, delegate);
    });
    for (const auto& gateway : _gateways)
        gateway->firmware().startClock();
}

void SimWorld::setMinuteSeconds(double seconds) {
    _minuteSeconds = seconds;
    for (const auto& gateway : _gateways)
        gateway->firmware().setMinuteSeconds(seconds);
}

// Blocks lapse when the world is gone, but this says nothing about the central: one that captures
// a SimCentral needs its own guard.
void SimWorld::later(std::function<void()> block, double extra) {
    KitAfter(
        [alive = std::weak_ptr(_alive), block = std::move(block)] {
            if (!alive.expired()) block();
        },
        _latency + extra);
}

// Varies a signal by up to 3 dBm each way, so -48 is heard as -51 to -45. It is clamped before the
// step and again after it, which keeps the result within the bounds of SimSignal.
int SimWorld::drift(int rssi) {
    std::uniform_int_distribution<int> step(-3, 3);
    return SimSignal(double(SimSignal(rssi)) + step(_random));
}

void SimWorld::detach(SimCentral* central) {
    // Only the central attached now is cleared; one that has already been replaced must not detach
    // its successor.
    if (_central == central) _central = nullptr;
}

// The new state and the lost links count at once, while the delegate hears of the state only after
// the latency. No disconnection is reported for the single gateways.
void SimWorld::setCentralState(CentralState state) {
    _centralState = state;
    // Without power every link is gone and every peripheral object with it.
    if (state != CentralState::PoweredOn) {
        for (const auto& gateway : _gateways) {
            gateway->setState(PeripheralState::Disconnected);
            gateway->dropServices();
        }
    }
    if (_central) _central->reportState(state);
}

// Also ends an attempt that is still connecting: its waiting report finds the state changed and
// lapses. A gateway already disconnected is left alone, so no second disconnection is reported.
void SimWorld::dropLink(SimPeripheral& gateway) {
    if (gateway.state() == PeripheralState::Disconnected) return;
    gateway.setState(PeripheralState::Disconnected); // the link is gone at once; the report follows
    if (_central) {
        _central->disconnected(std::static_pointer_cast<SimPeripheral>(gateway.shared_from_this()));
    } else {
        // Without a central there is nobody to report to, and the services that disconnected would
        // have dropped are dropped here.
        gateway.dropServices();
    }
}

void SimWorld::setOutOfRange(SimPeripheral& gateway, bool out) {
    // Setting the same value again does nothing; otherwise a repeated return into range would have
    // the gateway discovered once more.
    if (gateway.faults().outOfRange == out) return;
    // Set before the central is called, because the discovery that backInRange books is discarded
    // while the fault is still on.
    gateway.faults().outOfRange = out;
    if (out) {
        dropLink(gateway);
    } else if (_central) {
        _central->backInRange(std::static_pointer_cast<SimPeripheral>(gateway.shared_from_this()));
    }
}

void SimWorld::losePower(SimPeripheral& gateway) {
    // The link goes first, so the firmware starts its new life with no phone connected.
    dropLink(gateway);
    gateway.firmware().losePower();
}

// ---- The demo ----

std::unique_ptr<SimWorld> SimWorld::Demo() {
    // The setups below are filled by position: identifier, name, signal, key, nearby vehicles,
    // registered names, windows, clock and the older firmware's behaviour. The garage's clock is a
    // minute of the week, 2 * 1440 + 8 * 60 = 3360, which is 08:00 on the day numbered 2 when days
    // count from 0.
    auto world = std::make_unique<SimWorld>();
    const SimVehicle cargo{"Cargo 7 blue", "D1:7A:22:31:0B:01"};
    // Near both the garage and the street gateway but registered with neither, so the same vehicle
    // can turn up in two scans.
    const SimVehicle trekking{"Trekking 28", "D1:7A:22:31:0B:02"};
    const SimVehicle scooterS1{"m0robot S1 4471", "E4:10:9C:52:77:11"};
    const SimVehicle scooterX2{"m0robot X2 0932", "E4:10:9C:52:77:12"};
    const SimVehicle cityStep{"City Step", "D1:7A:22:31:0B:03"};
    const SimVehicle tandem{"Family tandem", "D1:7A:22:31:0B:04"};

    char mondayEvening[ScheduleWindowSize];
    ScheduleWindow(1, 22, 0, 6, 0, mondayEvening);
    char weekendDay[ScheduleWindowSize];
    ScheduleWindow(6, 9, 0, 17, 0, weekendDay);

    // In the garage, next to the phone: keeps its schedule and knows the time.
    world->addGateway({"6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01",
                       "garage",
                       -48,
                       "",
                       {cargo, scooterS1, trekking},
                       {cargo.name},
                       {mondayEvening, weekendDay},
                       2 * 1440 + 8 * 60,
                       false});
    // In the courtyard: its owner gave it a key of their own.
    world->addGateway({"0B7E44D2-9C1A-4F3B-B2E8-5D6C7A8B9C02",
                       "courtyard",
                       -67,
                       "246810",
                       {scooterX2, cityStep},
                       {scooterX2.name},
                       {},
                       std::nullopt,
                       false});
    // At the far end of the street, older firmware, and it has just lost power.
    world->addGateway({"A2D4F6B8-1E3C-4A5B-9D7F-8C6E4A2B0D03",
                       "street",
                       -83,
                       "",
                       {tandem, trekking},
                       {},
                       {},
                       std::nullopt,
                       true});
    return world;
}

// ---- A world from JSON ----

namespace {

// known tells a recognised name from a wrong one. The file cannot ask for Unknown, which is
// returned only together with known set to false.
CentralState StateNamed(const std::string& name, bool& known) {
    known = true;
    if (name == "on") return CentralState::PoweredOn;
    if (name == "off") return CentralState::PoweredOff;
    if (name == "resetting") return CentralState::Resetting;
    if (name == "unsupported") return CentralState::Unsupported;
    if (name == "unauthorized") return CentralState::Unauthorized;
    known = false;
    return CentralState::Unknown;
}

// A missing key gives an empty list and is no error. ok is only ever lowered, never raised, so
// several calls can share one flag that is tested at the end.
std::vector<std::string> Strings(const nlohmann::json& object, const char* key, bool& ok) {
    std::vector<std::string> list;
    const auto it = object.find(key);
    if (it == object.end()) return list;
    if (!it->is_array()) {
        ok = false;
        return list;
    }
    for (const auto& value : *it) {
        if (!value.is_string()) {
            ok = false;
            continue;
        }
        list.push_back(value.get<std::string>());
    }
    return list;
}

// The first field of a gateway entry whose value has the wrong type, as the message that names
// it; "" when each present field has its type.
std::string WrongType(const nlohmann::json& entry) {
    // Pairs a field with the json test it must pass and the words for the message; the test is a
    // pointer to a member function, called on the value found.
    struct Field {
        const char* name;
        bool (nlohmann::json::*is)() const noexcept;
        const char* type;
    };
    const Field fields[] = {
        {"name", &nlohmann::json::is_string, "a text"},
        {"rssi", &nlohmann::json::is_number, "a number of dBm"},
        {"key", &nlohmann::json::is_string, "a text of 6 to 10 digits"},
        {"olderFirmware", &nlohmann::json::is_boolean, "true or false"},
    };
    for (const Field& field : fields) {
        // Absent fields pass, as FromJson has a default for each of them.
        const auto value = entry.find(field.name);
        if (value != entry.end() && !((*value).*field.is)())
            return "\"" + std::string(field.name) + "\" must be " + field.type;
    }
    return "";
}

} // namespace

// Brings any number into the range from SimWeakestSignal to SimStrongestSignal as a whole dBm. The
// bounds are tested before rounding because lround has no usable result for a number too large for
// its type. The first test is negated since every comparison with NaN is false.
int SimSignal(double dbm) {
    if (!(dbm >= SimWeakestSignal)) return SimWeakestSignal; // NaN too
    if (dbm > SimStrongestSignal) return SimStrongestSignal;
    return static_cast<int>(std::lround(dbm));
}

// Returns the finished world, or null with the first problem found in error; on success error is
// not touched. A world abandoned halfway is destroyed together with the gateways already added.
std::unique_ptr<SimWorld> SimWorld::FromJson(const std::string& text, std::string& error) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and takes the ordinary error path.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "the world file is not a JSON object";
        return nullptr;
    }
    auto world = std::make_unique<SimWorld>();
    if (const auto latency = document.find("latency"); latency != document.end()) {
        // The type is tested first because get<double> throws on a value such as a text.
        if (!latency->is_number() || latency->get<double>() < 0 || latency->get<double>() > 10) {
            error = "\"latency\" must be a number of seconds from 0 to 10";
            return nullptr;
        }
        world->setLatency(latency->get<double>());
    }
    if (const auto minute = document.find("minuteSeconds"); minute != document.end()) {
        if (!minute->is_number() || !(minute->get<double>() >= 0.1) ||
            minute->get<double>() > 3600) {
            error = "\"minuteSeconds\" must be a number of seconds from 0.1 to 3600";
            return nullptr;
        }
        world->setMinuteSeconds(minute->get<double>());
    }
    if (const auto bluetooth = document.find("bluetooth"); bluetooth != document.end()) {
        bool known = false;
        const CentralState state = bluetooth->is_string()
                                       ? StateNamed(bluetooth->get<std::string>(), known)
                                       : CentralState::Unknown;
        if (!known) {
            error = "\"bluetooth\" must be one of on, off, resetting, unsupported, unauthorized";
            return nullptr;
        }
        // Set directly, not through setCentralState: there are no links to drop and no central to
        // inform yet. A central made later reports this state from its constructor.
        world->_centralState = state;
    }
    const auto gateways = document.find("gateways");
    if (gateways == document.end() || !gateways->is_array()) {
        error = "the world file needs a \"gateways\" list";
        return nullptr;
    }
    for (std::size_t i = 0; i < gateways->size(); ++i) {
        const nlohmann::json& entry = (*gateways)[i];
        // Counts from 1 for the reader, so the entry at index 1 is "gateway 2: ".
        const std::string where = "gateway " + std::to_string(i + 1) + ": ";
        // contains has to come before the brackets: on a const json object they must not be used
        // with a missing key.
        if (!entry.is_object() || !entry.contains("identifier") ||
            !entry["identifier"].is_string() || entry["identifier"].get<std::string>().empty()) {
            error = where + "needs an \"identifier\" text";
            return nullptr;
        }
        SimGatewaySetup setup;
        setup.identifier = entry["identifier"].get<std::string>();
        // Each gateway joins the world at the end of its turn, so this lookup sees all the earlier
        // entries. The comparison is exact, including upper and lower case.
        if (world->gateway(setup.identifier)) {
            error = where + "the identifier " + setup.identifier + " is used twice";
            return nullptr;
        }
        // Must run before the value calls below, which throw when a present field has another type
        // than their default.
        const std::string refused = WrongType(entry);
        if (!refused.empty()) {
            error = where + refused;
            return nullptr;
        }
        setup.name = KitPlain(entry.value("name", setup.identifier));
        if (setup.name.empty()) {
            error = where + "\"name\" is empty without its control characters";
            return nullptr;
        }
        // The default is written as a double because value returns the type of its default; an int
        // would cut off a fraction before SimSignal could round it.
        setup.rssi = SimSignal(entry.value("rssi", -60.0));
        setup.key = entry.value("key", std::string());
        // An empty key counts as none given and leaves the gateway with the default key.
        if (!setup.key.empty() && !ProtocolValidKey(setup.key)) {
            error = where + "\"key\" must be 6 to 10 digits";
            return nullptr;
        }
        if (const auto vehicles = entry.find("vehicles"); vehicles != entry.end()) {
            if (!vehicles->is_array()) {
                error = where + "\"vehicles\" must be a list";
                return nullptr;
            }
            for (std::size_t v = 0; v < vehicles->size(); ++v) {
                const nlohmann::json& vehicle = (*vehicles)[v];
                const std::string at = where + "vehicle " + std::to_string(v + 1) + ": ";
                // For an entry that is not an object this is only a placeholder; the condition
                // below refuses such an entry before it looks at name.
                const auto name = vehicle.is_object() ? vehicle.find("name") : vehicle.end();
                // A name that would end a gateway command early is refused, not cut
                if (!vehicle.is_object() || name == vehicle.end() || !name->is_string() ||
                    !ProtocolSafeCommand(name->get_ref<const std::string&>()) ||
                    KitPlain(name->get_ref<const std::string&>()).empty()) {
                    error = at + "\"name\" must be a text without control characters";
                    return nullptr;
                }
                const auto address = vehicle.find("address");
                if (address != vehicle.end() && !address->is_string()) {
                    error = at + "\"address\" must be a text";
                    return nullptr;
                }
                setup.nearby.push_back({KitPlain(name->get_ref<const std::string&>()),
                                        KitPlain(vehicle.value("address", std::string()))});
            }
        }
        // Collects the faults of the three fields read next, which share one message.
        bool ok = true;
        // Names are stripped like those of the vehicles above, since addGateway compares the two
        // exactly.
        for (const std::string& name : Strings(entry, "registered", ok))
            setup.registered.push_back(KitPlain(name));
        setup.windows = Strings(entry, "windows", ok);
        if (!std::all_of(setup.windows.begin(), setup.windows.end(), ScheduleIsValid)) ok = false;
        if (const auto clock = entry.find("clock"); clock != entry.end()) {
            // Takes only a text of five characters that ScheduleMinutes accepts; everything else
            // becomes -1.
            const int minute = clock->is_string() && clock->get<std::string>().size() == 5
                                   ? ScheduleMinutes(clock->get<std::string>().c_str())
                                   : -1;
            if (minute < 0) ok = false;
            // A -1 stored here never reaches a gateway, as ok is false by then and the function
            // returns before addGateway.
            setup.clock = minute;
        }
        setup.turnsOffWithoutWindows = entry.value("olderFirmware", false);
        if (!ok) {
            error = where + "\"registered\", \"windows\" or \"clock\" is malformed";
            return nullptr;
        }
        world->addGateway(setup);
    }
    return world;
}

// ---- The simulated central ----

SimCentral::SimCentral(SimWorld& world, CentralDelegate& delegate)
    : _world(&world), _delegate(delegate) {
    // Attached before the first report, so that later changes of the world's state reach this
    // central too. The delegate hears the initial state after the latency, not during
    // construction.
    world.attach(this);
    reportState(world.centralState());
}

SimCentral::~SimCentral() {
    // _world is null when the world went first, and then there is nothing to detach from.
    if (_world) _world->detach(this);
}

void SimCentral::reportState(CentralState state) {
    if (!_world) return;
    // Scanning ends at once, before the delegate knows of the change, and does not resume when the
    // power returns: the app has to ask for a scan again.
    if (state != CentralState::PoweredOn) _scanning = false;
    // The world's guard covers only the world. This second one covers the central, whose members
    // the block uses and which may be destroyed while the report waits.
    _world->later([this, alive = std::weak_ptr(_alive), state] {
        if (alive.expired()) return;
        _state = state;
        _delegate.didUpdateState(*this);
    });
}

void SimCentral::scanForPeripheralsWithServices(const std::vector<std::string>& uuids) {
    // Recorded before any check, so calls that have no effect show up as well.
    _calls.push_back("scan");
    if (!_world || _world->centralState() != CentralState::PoweredOn) return;
    _scanning = true;
    // Gateways advertise their own service only: a search for another finds nothing.
    const bool wanted =
        uuids.empty() || std::any_of(uuids.begin(), uuids.end(), [](const std::string& uuid) {
            return FleetSameIgnoringCase(uuid, GatewayServiceUuid);
        });
    // Kept for backInRange, which must not report a gateway to a scan that looks for something
    // else.
    _scanHearsGateways = wanted;
    if (!wanted) return;
    // The number ties each waiting report to its scan, so those of an earlier scan lapse even
    // though _scanning is true again.
    const std::uint64_t scan = ++_scan;
    // Spreads the discoveries out: three gateways are reported 0.2, 0.6 and 1.0 seconds after the
    // call, each plus the latency.
    double delay = 0.2;
    for (const auto& gateway : _world->gateways()) {
        // Gateways advertise while they have power and are in range; each is reported once per
        // scan, or when it comes back into range.
        _world->later(
            [this, alive = std::weak_ptr(_alive), scan, weak = std::weak_ptr(gateway)] {
                const auto peripheral = weak.lock();
                // Tested on arrival, not when booked, so a gateway that has lost power or left the
                // range meanwhile is not reported. The test of _alive comes first because the ones
                // after it read members of the central.
                if (alive.expired() || !peripheral || !_world || !_scanning || _scan != scan ||
                    !peripheral->firmware().powered() || peripheral->faults().outOfRange)
                    return;
                _delegate.didDiscoverPeripheral(peripheral, _world->drift(peripheral->baseRssi()));
            },
            delay);
        delay += 0.4;
    }
}

void SimCentral::stopScan() {
    _calls.push_back("stop");
    // Discoveries still waiting find this false and lapse.
    _scanning = false;
}

// Follows the order of the identifiers asked for and leaves out unknown ones. Power and range play
// no part, so a gateway that cannot be reached is returned too.
std::vector<std::shared_ptr<BluetoothPeripheral>>
SimCentral::retrievePeripheralsWithIdentifiers(const std::vector<std::string>& identifiers) {
    std::vector<std::shared_ptr<BluetoothPeripheral>> known;
    if (!_world) return known;
    for (const std::string& identifier : identifiers) {
        for (const auto& gateway : _world->gateways()) {
            if (gateway->identifier() == identifier) known.push_back(gateway);
        }
    }
    return known;
}

void SimCentral::connectPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral) {
    _calls.push_back("connect");
    auto gateway = std::dynamic_pointer_cast<SimPeripheral>(peripheral);
    if (!_world || !gateway || _world->centralState() != CentralState::PoweredOn) return;
    // Called before the faults are read, so the hook can still decide how this very attempt ends.
    if (_world->onConnect) _world->onConnect(*gateway);
    // Connecting again to a linked gateway is confirmed once more and leaves its state and
    // services alone.
    if (gateway->state() == PeripheralState::Connected) {
        _world->later([this, alive = std::weak_ptr(_alive), gateway] {
            if (!alive.expired()) _delegate.didConnectPeripheral(gateway);
        });
        return;
    }
    // Set at once, so that the waiting outcomes below can tell whether the attempt still stands;
    // after a cancellation they find another state and report nothing.
    gateway->setState(PeripheralState::Connecting);
    // Uses up one failure per attempt: with 2 set, the first two attempts fail and the third goes
    // on to the other faults.
    if (gateway->faults().busyConnects > 0) {
        --gateway->faults().busyConnects;
        _world->later([this, alive = std::weak_ptr(_alive), gateway] {
            if (alive.expired() || gateway->state() != PeripheralState::Connecting) return;
            gateway->setState(PeripheralState::Disconnected);
            _delegate.didFailToConnectPeripheral(gateway, std::string(BluetoothBusy));
        });
        return;
    }
    if (gateway->faults().refuseConnect) {
        _world->later([this, alive = std::weak_ptr(_alive), gateway] {
            if (alive.expired() || gateway->state() != PeripheralState::Connecting) return;
            gateway->setState(PeripheralState::Disconnected);
            _delegate.didFailToConnectPeripheral(gateway, "The connection was refused.");
        });
        return;
    }
    // Without power or out of reach the platform keeps trying until the attempt is cancelled.
    if (gateway->faults().unreachable || gateway->faults().outOfRange ||
        !gateway->firmware().powered())
        return;
    reach(gateway);
}

void SimCentral::reach(const std::shared_ptr<SimPeripheral>& gateway) {
    _world->later([this, alive = std::weak_ptr(_alive), gateway] {
        // Only the first of several waiting calls reports a connection, as the state is Connected
        // for the others.
        if (alive.expired() || gateway->state() != PeripheralState::Connecting) return;
        gateway->setState(PeripheralState::Connected);
        _delegate.didConnectPeripheral(gateway);
    });
}

// Takes up what waited for the gateway: an open connection attempt is completed, and a running
// scan hears the gateway again.
void SimCentral::backInRange(const std::shared_ptr<SimPeripheral>& gateway) {
    if (!_world || _world->centralState() != CentralState::PoweredOn) return;
    if (gateway->state() == PeripheralState::Connecting && !gateway->faults().unreachable &&
        gateway->firmware().powered())
        reach(gateway);
    if (_scanning && _scanHearsGateways && gateway->firmware().powered()) {
        // Keeps the number of the scan running now, so the discovery lapses if the app stops or
        // starts another before it arrives.
        _world->later([this, alive = std::weak_ptr(_alive), gateway, scan = _scan] {
            if (alive.expired() || !_scanning || _scan != scan || gateway->faults().outOfRange)
                return;
            _delegate.didDiscoverPeripheral(gateway, _world->drift(gateway->baseRssi()));
        });
    }
}

void SimCentral::cancelPeripheralConnection(
    const std::shared_ptr<BluetoothPeripheral>& peripheral) {
    _calls.push_back("cancel");
    auto gateway = std::dynamic_pointer_cast<SimPeripheral>(peripheral);
    if (!_world || !gateway || gateway->state() == PeripheralState::Disconnected) return;
    // The link still goes, but the delegate never hears of it, so a caller that waits for the
    // report needs another way out.
    if (gateway->faults().forgetsCancel) {
        gateway->setState(PeripheralState::Disconnected);
        gateway->dropServices();
        return;
    }
    // Leaving Connecting here voids a connection report still on its way; Disconnected follows
    // together with the report.
    gateway->setState(PeripheralState::Disconnecting);
    disconnected(gateway);
}

// Shared by a cancellation and a lost link. The services vanish at once in both; the state is
// Disconnecting until the report in the first case and already Disconnected in the second.
void SimCentral::disconnected(const std::shared_ptr<SimPeripheral>& gateway) {
    if (!_world) return;
    gateway->dropServices();
    _world->later([this, alive = std::weak_ptr(_alive), gateway] {
        if (alive.expired()) return;
        gateway->setState(PeripheralState::Disconnected);
        _delegate.didDisconnectPeripheral(gateway, std::nullopt);
    });
}
