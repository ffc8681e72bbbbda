// The connection itself: status line, keys, search, connecting, answers, writing and closing.
#include "link/Gateway.h"

#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "link/GatewayLink.h"
#include "link/GatewayWords.h"
#include "link/TrafficLog.h"
#include "platform/DesktopNotices.h"
#include "platform/Notifications.h"
#include "texts/After.h"
#include "texts/Text.h"
#include "texts/Visible.h"

#include <algorithm>

namespace {

constexpr double SearchSeconds = 6;
constexpr double AttemptSeconds = 15;
constexpr double ListRegisteredSeconds = 0.9;
constexpr double ListSchedulesSeconds = 1.8;
constexpr double SpacingSeconds = 0.45;
constexpr double CloseConnectedSeconds = 2.5;
constexpr double CloseUnconnectedSeconds = 0.1;
// A gateway answers in short lines; its longest, a list of vehicles, stays well under this.
constexpr std::size_t LongestAnswerBytes = 1024;
// One frame of the screen: search results shown later than this would look late.
constexpr double FrameSeconds = 1.0 / 60;

// The fleet record the connection speaks for: the gateway being connected, else the current one.
nlohmann::json* ConnectionRecord() {
    if (const auto& address = Gateway::address()) {
        // An address no longer in the fleet falls through to the current record.
        if (nlohmann::json* record = Fleet::gateway(*address)) return record;
    }
    return Fleet::current();
}

} // namespace

// ---- Status line ----

void Gateway::setStatus(const std::string& text) {
    Status = text;
    StatusAnswer.clear();
}

void Gateway::say(const std::string& text) {
    setStatus(text);
    changed();
}

void Gateway::changed() {
    Notifications::post(GatewayChanged);
}

void Gateway::changedWithinFrame() {
    // Calls in one search round share one timer: the first marks the round, the others return here
    // until it fires. Twenty reports within a frame post one change.
    if (ChangeDue == FindRound) return;
    ChangeDue = FindRound;
    KitAfter(
        [round = FindRound] {
            // The mark may belong to a newer round by now, or be gone after a reset; a newer round
            // has its own timer, so its mark is left alone.
            if (ChangeDue != round) return;
            ChangeDue.reset();
            // A search stopped or started since has posted its change itself
            if (FindRound == round) changed();
        },
        FrameSeconds);
}

// ---- Keys ----

std::string Gateway::key() {
    const nlohmann::json* record = ConnectionRecord();
    return record ? Fleet::key(record) : std::string(ProtocolDefaultKey);
}

void Gateway::setKey(const std::string& key) {
    const nlohmann::json* record = ConnectionRecord();
    // Without a record there is no address to keep the key under, so nothing is stored.
    if (!record) return;
    Fleet::setKey(Str(record, "address"), key);
}

// ---- Search and connection ----

void Gateway::whenOn(std::function<void()> action) {
    // Runs the action at once when Bluetooth is on, and otherwise keeps it until the state is
    // known. The first call creates Bluetooth itself.
    if (Central) {
        switch (Central->state()) {
        case CentralState::PoweredOn:
            action();
            return;
        case CentralState::Unsupported:
        case CentralState::Unauthorized:
        case CentralState::PoweredOff:
            Link->didUpdateState(*Central); // says why on the status line; the action is dropped
            return;
        case CentralState::Unknown:
        case CentralState::Resetting:
            // There is one slot: a newer request replaces one still waiting.
            WhenOn = std::move(action);
            return;
        }
        return;
    }
    Link = std::make_unique<GatewayLink>();
    Seen.clear();
    Waiting.clear();
    // Set before Central is made, so that a state report arriving during Make would already find
    // the action.
    WhenOn = std::move(action);
    Central = BluetoothCentral::Make(*Link);
}

void Gateway::find() {
    if (Finding) return;
    whenOn(startFind);
}

void Gateway::startFind() {
    // Checked again because this may run well after find() asked for it, once Bluetooth has come
    // on.
    if (Finding || !Central) return;
    clearFound();
    Finding = true;
    // Ties the timer below to this search. Starting and stopping both raise the number, so the
    // timer of an earlier search no longer matches and does nothing.
    const std::int64_t round = ++FindRound;
    Central->scanForPeripheralsWithServices({GatewayServiceUuid});
    changed();
    KitAfter(
        [round] {
            if (FindRound != round || !Finding) return;
            stopFind();
            if (FoundOrder.empty())
                say(KitText("No gateway was seen near the phone. Is it powered?"));
        },
        SearchSeconds);
}

const std::vector<GatewayFound>& Gateway::found() {
    // The list is rebuilt only when reports have come in since the last call, so many reports
    // between two reads cost one rebuild.
    if (FoundStale) {
        Found.clear();
        Found.reserve(FoundOrder.size());
        for (const auto& [place, entry] : FoundOrder)
            Found.push_back(entry);
        FoundStale = false;
    }
    return Found;
}

void Gateway::clearFound() {
    FoundOrder.clear();
    FoundPlaces.clear();
    Found.clear();
    FoundStale = false;
}

void Gateway::reportFound(const std::string& address, int rssi) {
    // An rssi of -40 gives 40 and one of -70 gives 70, so in ascending order the stronger signal
    // leads. The running number sets equal signals apart.
    const FoundPlace place{-std::int64_t{rssi}, Reports++};
    std::string key = FleetFoldCase(address);
    // A gateway reported again moves: its old entry is erased by the place remembered for it
    // before the new one goes in. Each address is thus listed once, whatever its letter case.
    if (const auto known = FoundPlaces.find(key); known != FoundPlaces.end()) {
        FoundOrder.erase(known->second);
        known->second = place;
    } else {
        FoundPlaces.emplace(std::move(key), place);
    }
    FoundOrder.emplace(place, GatewayFound{address, std::to_string(rssi)});
    FoundStale = true;
}

void Gateway::stopFind() {
    const bool wasFinding = Finding;
    Finding = false;
    // Raised even when no search is running, so a timer left from an earlier one cannot match.
    ++FindRound;
    if (!wasFinding) return;
    // The scan goes on while it looks for a gateway to connect to.
    if (!Seeking && Central && Central->state() == CentralState::PoweredOn) Central->stopScan();
    changed();
}

void Gateway::connect() {
    if (Connecting || Connected) return;
    stopLooking();
    const nlohmann::json* record = Fleet::current();
    if (!record) {
        say(KitText("No gateway is known yet. Find one under Gateways."));
        return;
    }
    const std::string address = Str(record, "address");
    if (Fleet::unplaced(record)) {
        // A shared gateway counts as found once this phone sees its address: the address a code
        // carries is the gateway's own where the platform names gateways by their device address.
        if (!seenNearby(address)) {
            lookFor(address);
            return;
        }
        Fleet::seen(address);
    }
    whenOn(startScan);
}

void Gateway::startScan() {
    // Time may have passed since connect() asked for this, so its conditions are checked again.
    if (Connecting || Connected || !Central) return;
    const nlohmann::json* record = Fleet::current();
    if (!record || !record->is_object()) return;
    const auto address = record->find("address");
    if (address == record->end() || !address->is_string()) return;
    // Copied now: the record is only valid until the store changes.
    const std::string target = address->get<std::string>();
    const std::string name = Fleet::name(record);

    // While Seeking is set, stopFind leaves the scan on; the block for Sought below then ends it.
    stopFind();
    // A reconnect pending for this same gateway makes the attempt a quiet one and stays pending.
    // One for another gateway is dropped.
    const bool background = Reconnect && FleetSameIgnoringCase(Reconnect->address, target);
    if (!background) Reconnect.reset();
    if (Sought) {
        Sought.reset();
        // The exchange clears Seeking even when Bluetooth is off and there is no scan to stop.
        if (std::exchange(Seeking, false) && Central->state() == CentralState::PoweredOn)
            Central->stopScan();
        SeekHeld = false;
        ++SeekRound;
    }
    // Timers keep a copy of this number and act only while it still matches, so nothing left from
    // an earlier attempt can end this one.
    const std::int64_t attempt = ++Attempt;
    Connecting = true;
    Address = target;
    Meant = false;
    BackgroundAttempt = background;
    Retried = false;
    say(KitFormat(KitText("Looking for %@…"), {name}));

    std::shared_ptr<BluetoothPeripheral> peripheral;
    const auto seen = std::find_if(Seen.begin(), Seen.end(), [&target](const auto& entry) {
        return FleetSameIgnoringCase(entry.first, target);
    });
    if (seen != Seen.end()) {
        peripheral = seen->second;
    } else if (FleetIsAddress(target)) { // the platform remembers peripherals seen before
        const auto known = Central->retrievePeripheralsWithIdentifiers({target});
        if (!known.empty()) peripheral = known.front();
    }
    if (!peripheral) {
        Connecting = false;
        Address.reset();
        say(KitText("This phone no longer knows that gateway. Find it again under Gateways."));
        return;
    }
    Peripheral = peripheral;
    // A pipe from an earlier connection must not be written to; send() does nothing until a new
    // one is set.
    CommandPipe.reset();
    Central->connectPeripheral(peripheral);
    KitAfter(
        [attempt, weak = std::weak_ptr(peripheral)] {
            const auto peripheral = weak.lock();
            // Nothing is done if a newer attempt has begun, the peripheral is gone or replaced, or
            // the login has succeeded.
            if (Attempt != attempt || !peripheral || Peripheral != peripheral || Connected) return;
            // A link that is up without a login means silence from the gateway; no link means it
            // was not reached. closed() keeps this text and posts the change.
            setStatus(peripheral->state() == PeripheralState::Connected
                          ? KitText("The gateway did not answer.")
                          : KitText("The gateway was not found. Is it powered and near?"));
            drop();
        },
        AttemptSeconds);
}

// Makes the gateway current, then takes one of three ways. A shared one not yet seen is looked for
// while the old connection stays up. If a peripheral is held, it is dropped first and closed()
// connects afterwards. Otherwise the connection starts at once.
void Gateway::switchTo(const std::string& address) {
    const nlohmann::json* record = Fleet::gateway(address);
    if (!record) return;
    Fleet::setCurrent(address);
    if (Address && FleetSameIgnoringCase(*Address, address) && (Connected || Connecting)) return;
    stopLooking();
    Lost.reset();
    if (Fleet::unplaced(record)) {
        if (!seenNearby(address)) {
            // Not seen yet: the working connection stays until it is.
            changed();
            lookFor(address);
            return;
        }
        Fleet::seen(address);
    }
    if (Peripheral) {
        // closed() only checks that Next is set; connect() then takes the current record, which
        // was changed above.
        Next = address;
        drop();
        return;
    }
    // With no peripheral, drop() clears Connecting at once; connect() would otherwise return
    // without doing anything.
    if (Connecting) drop();
    changed();
    connect();
}

void Gateway::forget(const std::string& address) {
    if (lookingFor(address)) disconnect();
    Fleet::remove(address);
    DesktopNotices::Main().withdraw(address);
    changed();
}

bool Gateway::at(const std::string& address) {
    return Address && FleetSameIgnoringCase(*Address, address);
}

bool Gateway::lookingFor(const std::string& address) {
    return at(address) || (Sought && FleetSameIgnoringCase(*Sought, address)) ||
           (Reconnect && FleetSameIgnoringCase(Reconnect->address, address));
}

bool Gateway::refusedKey(const std::string& address) {
    // A key typed since is not the one refused.
    const nlohmann::json* record = Fleet::gateway(address);
    return Refused && record && FleetSameIgnoringCase(Refused->first, address) &&
           Fleet::key(record) == Refused->second;
}

bool Gateway::seenNearby(const std::string& address) {
    return std::any_of(Seen.begin(), Seen.end(), [&address](const auto& entry) {
        return FleetSameIgnoringCase(entry.first, address);
    });
}

void Gateway::disconnect() {
    // Taken before stopLooking() runs, because the message at the end depends on what was pending
    // at the call.
    const bool looking = Sought || Reconnect;
    stopLooking();
    Lost.reset();
    Next.reset();
    // Nothing waiting for Bluetooth starts afterwards either.
    WhenOn = nullptr;
    if (Peripheral || Connecting) {
        // Tells closed() that this end was asked for, so that it does not reconnect.
        Meant = true;
        drop();
    } else if (looking) {
        say(KitText("Disconnected"));
    }
}

// With a peripheral, asks the platform to cancel and leaves the clearing up to closed(). Without
// one there is nothing to wait for, so the attempt is cleared here.
void Gateway::drop() {
    if (Peripheral) {
        const std::shared_ptr<BluetoothPeripheral> peripheral = Peripheral;
        // Read before the cancel, which may change it. A link that was up gets 2.5 s for the
        // platform's report, any other 0.1 s.
        const bool wasConnected = peripheral->state() == PeripheralState::Connected;
        if (Central) Central->cancelPeripheralConnection(peripheral);
        const std::int64_t attempt = Attempt;
        // Normally the platform reports the disconnection first and this does nothing.
        KitAfter(
            [attempt, weak = std::weak_ptr(peripheral)] {
                const auto peripheral = weak.lock();
                if (peripheral && Peripheral == peripheral && Attempt == attempt)
                    closed(peripheral, attempt);
            },
            wasConnected ? CloseConnectedSeconds : CloseUnconnectedSeconds);
    } else if (Connecting) {
        ++Attempt;
        Connecting = false;
        Address.reset();
        say(KitText("Disconnected"));
    }
}

void Gateway::clearConnection() {
    Connecting = false;
    Connected = false;
    Address.reset();
    Vehicle.reset();
    SentLock.reset();
    SentLight.reset();
    Relay.reset();
    RelayChoice.reset();
    Schedules.reset();
    Listed = false;
    SchedulesCut = false;
    ClockSet = false;
    Resent = false;
    ClockOffset.reset();
    ClockWatch = -1;
    Draining = false;
    Waiting.clear();
    ScheduleChanges = 0;
    ListsQueued.clear();
    ListsAsked.clear();
    OwnListQueued = false;
    OwnListRead = false;
    Scooters.clear();
    Registered.clear();
}

void Gateway::closed(const std::shared_ptr<BluetoothPeripheral>& peripheral, std::int64_t attempt) {
    if (!peripheral || peripheral != Peripheral) return; // a late report about another peripheral
    Peripheral.reset();
    CommandPipe.reset();
    if (attempt != Attempt) return;

    Attempt = attempt + 1;
    const bool wasConnected = Connected;
    const bool meant = std::exchange(Meant, false);
    const bool background = std::exchange(BackgroundAttempt, false);
    const std::optional<std::string> lost = Address;
    clearConnection();
    if (wasConnected) LastSeen = ScheduleLocalNow();
    // A failure text written before the close stays; the attempt's own "Looking for" does not,
    // wherever a translation puts the name.
    if (wasConnected || KitFormatMatches(KitText("Looking for %@…"), Status))
        Status = KitText("Disconnected");
    changed();
    if (Next) {
        Next.reset();
        connect();
    } else if (!meant && (wasConnected || background) && lost) {
        reconnectTo(*lost, !wasConnected);
    }
}

// ---- Talking to the gateway ----

void Gateway::answer(const BluetoothBytes& value) {
    ++Heard;
    // A gateway's answer is a short line; a longer one is no answer of a gateway, and working
    // through it would hold up everything that shows it.
    if (value.size() > LongestAnswerBytes) {
        TrafficLog::note(Address.value_or(""),
                         KitFormat(KitText("An answer of %ld bytes was too long and was left out.",
                                           value.size()),
                                   {value.size()}));
        return;
    }
    const std::string text = ProtocolDecode(value.data(), value.size());
    TrafficLog::read(Address.value_or(""), text);
    const ProtocolMessage message = ProtocolParse(text);
    const std::int64_t attempt = Attempt;
    const std::weak_ptr<BluetoothPeripheral> weak = Peripheral;
    // The reads after a login run only while that very connection is still up.
    auto stillConnected = [attempt, weak] {
        const auto peripheral = weak.lock();
        return Attempt == attempt && peripheral && Peripheral == peripheral && Connected;
    };

    switch (message.kind) {
    case ProtocolKeyAccepted: {
        Connecting = false;
        Connected = true;
        Reconnect.reset();
        Lost.reset();
        if (Address) DesktopNotices::Main().withdraw(*Address);
        Refused.reset();
        // The key in the store is the one the gateway obeys: a pending change is settled, and
        // only this answer tells whether the gateway took the new key.
        const bool changing =
            KeyChange && Address && FleetSameIgnoringCase(KeyChange->address, *Address);
        const bool kept = changing && KeyChange->retrying;
        if (changing) KeyChange.reset();
        say(kept       ? KitText("The gateway kept its old key: the new one did not reach it.")
            : changing ? KitText("The gateway now has the new key.")
                       : KitText("Connected to the gateway"));
        send("relay_status");
        watchClock();
        KitAfter(
            [stillConnected] {
                if (stillConnected()) listRegistered();
            },
            ListRegisteredSeconds);
        KitAfter(
            [stillConnected] {
                if (stillConnected()) queue("list_schedules");
            },
            ListSchedulesSeconds);
        break;
    }
    case ProtocolKeyRefused: {
        Connecting = false;
        Connected = false;
        if (retryEarlierKey()) break;
        // A quiet attempt asks the user only for a key not refused before.
        const std::pair<std::string, std::string> refused{Address.value_or(""), key()};
        const bool askedBefore = BackgroundAttempt && Refused &&
                                 Refused->second == refused.second &&
                                 FleetSameIgnoringCase(Refused->first, refused.first);
        Refused = refused;
        setStatus(KitText("The gateway refused the key."));
        disconnect();
        if (!askedBefore) Notifications::post(GatewayAuthFailed);
        break;
    }
    // An answer that repeats what the phone already shows changes nothing, and costs nothing
    // more: a gateway that floods the link with it holds up no screen.
    case ProtocolNearby: {
        // Counted as the vehicles screen lists them: the ones not registered already.
        const nlohmann::json* record = ConnectionRecord();
        const auto fresh = std::count_if(
            message.names.begin(), message.names.end(), [record](const std::string& name) {
                return !Fleet::registered(record, name) &&
                       std::none_of(
                           Registered.begin(), Registered.end(),
                           [&name](const GatewayDevice& device) { return device.first == name; });
            });
        const std::string text =
            message.names.empty() ? KitText("The gateway found nothing near it.")
            : fresh == 0          ? KitText("The gateway found only vehicles registered with it.")
                         : KitFormat(KitText("%ld found near the gateway", fresh), {fresh});
        if (Scooters == message.names && Status == text) break;
        Scooters = message.names;
        say(text);
        break;
    }
    case ProtocolRegistered: {
        const std::string text =
            message.devices.empty()
                ? KitText("Nothing is registered with the gateway.")
                : KitFormat(KitText("%ld registered with the gateway", message.devices.size()),
                            {message.devices.size()});
        if (Listed && Registered == message.devices && Status == text) break;
        Registered = message.devices;
        Listed = true;
        if (Address) Fleet::setVehicles(*Address, Registered);
        say(text);
        break;
    }
    case ProtocolRelay: {
        const std::string text = relayAnswered(message.on);
        if (Relay == message.on && Status == text) break;
        Relay = message.on;
        say(text);
        break;
    }
    case ProtocolSchedule:
        scheduleListed(message);
        break;
    case ProtocolClockSet:
        ClockSet = true;
        say(KitText("The gateway's clock is set."));
        break;
    case ProtocolOther:
        // Said in the app's words; the raw line stays beside it (and in the traffic log).
        if (const std::string text = GatewayWords(message.text);
            text != Status || message.text != StatusAnswer) {
            Status = text;
            StatusAnswer = message.text;
            changed();
        }
        break;
    }
}

// Steps back through the earlier keys, last one first. If earlier holds A and B and after is C, a
// refusal of C tries B, a refusal of B tries A, and a refusal of A ends the change. True means a
// new attempt is on its way, so the caller must not report the refusal.
bool Gateway::retryEarlierKey() {
    if (!KeyChange || !Address || !FleetSameIgnoringCase(KeyChange->address, *Address))
        return false;
    const nlohmann::json* record = Fleet::gateway(*Address);
    // A key typed since (or a forgotten gateway) ends the change: the user has taken over.
    if (!record || Fleet::key(record) != KeyChange->after || KeyChange->earlier.empty()) {
        KeyChange.reset();
        return false;
    }
    const std::string earlier = std::move(KeyChange->earlier.back());
    KeyChange->earlier.pop_back();
    // Must follow the key put back in the store, or the next refusal would take it for one typed
    // by the user.
    KeyChange->after = earlier;
    KeyChange->retrying = true;
    Fleet::setKey(*Address, earlier);
    // connect() works on the current record, so this gateway has to be current when closed() acts
    // on Next.
    Fleet::setCurrent(*Address);
    setStatus(KitText("The gateway refused the new key: trying the one it had…"));
    Next = *Address;
    drop();
    return true;
}

void Gateway::send(const std::string& command) {
    // A command that cannot be sent is dropped without a word to the caller.
    if (!Peripheral || !CommandPipe || Peripheral->state() != PeripheralState::Connected) return;
    // A forgotten gateway gets nothing more, least of all another gateway's key.
    if (Address && !Fleet::gateway(*Address)) return;
    // One write must stay one command: a line break or other control character could end it
    // early and smuggle a second command in.
    if (!ProtocolSafeCommand(command)) return;
    // The key is read anew for every write, so a changed key goes out with the very next command.
    const std::string payload = ProtocolPayload(key(), command);
    TrafficLog::wrote(Address.value_or(""), payload);
    const WriteType type = (CommandPipe->properties() & PropertyWriteWithoutResponse)
                               ? WriteType::WithoutResponse
                               : WriteType::WithResponse;
    Peripheral->writeValue(BluetoothBytes(payload.begin(), payload.end()), *CommandPipe, type);
    // Other commands start no wait for an answer.
    if (command == "relay_status" || command == "list_registered" || command == "list_schedules")
        expectAnswer();
}

void Gateway::queue(const std::string& command) {
    if (!Peripheral || !Connected) return;
    Waiting.push_back(command);
    if (command == "list_schedules") {
        if (ScheduleChanges == 0) OwnListQueued = true;
        // Runs in step with the list_schedules entries in Waiting: each keeps the value
        // ScheduleChanges had when it was queued. Reads queued at 0 and then at 2 leave 0, 2 here,
        // and drain() moves each number to ListsAsked as its command goes out.
        ListsQueued.push_back(ScheduleChanges);
    }
    // A drain already running takes the new command at its next turn; starting a second would
    // break the spacing.
    if (!Draining) drain();
}

void Gateway::drain() {
    if (Waiting.empty() || !Peripheral) {
        Draining = false;
        return;
    }
    Draining = true;
    const std::string command = std::move(Waiting.front());
    Waiting.pop_front();
    if (command == "list_schedules" && !ListsQueued.empty()) {
        ListsAsked.push_back(ListsQueued.front());
        ListsQueued.pop_front();
    }
    send(command);
    KitAfter(
        [weak = std::weak_ptr(Peripheral)] {
            const auto peripheral = weak.lock();
            if (peripheral && Peripheral == peripheral) {
                drain();
            } else {
                Draining = false;
            }
        },
        SpacingSeconds);
}

void Gateway::reset() {
    Central.reset();
    Link.reset();
    Status.clear();
    WhenOn = nullptr;
    Seen.clear();
    clearFound();
    ChangeDue.reset();
    Finding = false;
    FindRound = 0;
    Peripheral.reset();
    CommandPipe.reset();
    Attempt = 0;
    Next.reset();
    KeyChange.reset();
    Sought.reset();
    Seeking = false;
    SeekHeld = false;
    SeekRound = 0;
    Reconnect.reset();
    Lost.reset();
    LastSeen.reset();
    Meant = false;
    BackgroundAttempt = false;
    Retried = false;
    Heard = 0;
    RelayRound = 0;
    Refused.reset();
    Unconfirmed.clear();
    clearConnection();
    TrafficLog::reset();
}
