#pragma once
// The app's one connection to one gateway. It finds gateways near the phone, connects to the
// current gateway of the fleet, logs in with its key, writes commands (at once, or queued 0.45 s
// apart), reads every answer and acts on it, and keeps a one-line status. Every change of its
// state posts GatewayChanged; a refused key posts GatewayAuthFailed.
//
// Everything runs on the main queue. Delayed actions remember the attempt number, search number
// or peripheral that was current when they were made and do nothing once that has moved on.

#include "link/GatewayLink.h"
#include "platform/Bluetooth.h"
#include "protocol/Protocol.h"
#include "schedule/Clock.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A gateway seen by a search: [gateway address, signal in dBm as a decimal text].
using GatewayFound = std::pair<std::string, std::string>;
// A vehicle registered with a gateway: [vehicle name, vehicle address].
using GatewayDevice = std::pair<std::string, std::string>;

// A command the app sent to the linked vehicle, with the phone's local time it went out.
struct GatewaySent {
    std::string command; // "lock", "unlock", "light_on" or "light_off"
    ScheduleLocalTime at;
};

// A key change sent to a gateway that has not confirmed it yet. The store holds the new key
// (`after`); `earlier` keeps the keys the gateway may still obey, the most recent last, until a
// login with one of them is accepted.
struct GatewayKeyChange {
    std::string address;
    std::string after;
    std::vector<std::string> earlier;
    bool retrying = false; // an earlier key was put back after the new one was refused
};

class Gateway {
public:
    // ---- Readers ----
    static const std::string& status() { return Status; }
    // The gateway's own words behind the status line, when the line shows an answer the
    // connection does not act on (in the app's words); empty otherwise.
    static const std::string& statusAnswer() { return StatusAnswer; }
    static bool connecting() { return Connecting; }
    static bool connected() { return Connected; }
    static bool finding() { return Finding; }
    static bool listed() { return Listed; }
    static bool schedulesCut() { return SchedulesCut; }
    static bool clockSet() { return ClockSet; }
    static const std::optional<std::string>& address() { return Address; }
    // Whether the connection, connecting or connected, is to that gateway (addresses compared
    // without regard to case).
    static bool at(const std::string& address);
    static std::optional<bool> relay() { return Relay; }
    static const std::optional<std::string>& vehicle() { return Vehicle; }
    // What the app last told the linked vehicle on this connection about its lock and its light.
    // The gateway never reports either: these are what was sent, not what the vehicle did.
    static const std::optional<GatewaySent>& sentLock() { return SentLock; }
    static const std::optional<GatewaySent>& sentLight() { return SentLight; }
    // The gateways seen by the current search, strongest signal first; among equal signals the one
    // reported earlier first.
    static const std::vector<GatewayFound>& found();
    static const std::vector<std::string>& scooters() { return Scooters; }
    static const std::vector<GatewayDevice>& registered() { return Registered; }
    static const std::optional<std::vector<std::string>>& schedules() { return Schedules; }
    static const std::optional<GatewayKeyChange>& keyChange() { return KeyChange; }
    // Whether the app keeps looking for a gateway whose link it lost without being asked to,
    // to connect again as soon as it is seen (only ever the current gateway).
    static bool reconnecting();
    // Whether the connection is at that gateway, or a search looks for it to connect once seen.
    static bool lookingFor(const std::string& address);
    // Whether a search has seen that gateway near the phone since Bluetooth last reset.
    static bool seenNearby(const std::string& address);
    // While reconnecting and between search windows: the seconds until the next window starts.
    // None while a window runs or nothing reconnects.
    static std::optional<double> nextSearchIn();
    // Whether the reconnecting gave up on that gateway (its time ran out) and nothing has
    // connected or looked for it since.
    static bool notFound(const std::string& address);
    // The phone's local time when the link to the current gateway was last up, once it was lost.
    static const std::optional<ScheduleLocalTime>& lastSeen() { return LastSeen; }
    // Whether that gateway refused the key the phone still holds for it, and no key was accepted
    // since.
    static bool refusedKey(const std::string& address);

    // ---- Status line ----
    // Sets the status line without posting (a close that posts follows, or nobody must know).
    static void setStatus(const std::string& text);
    // Sets the status line and posts GatewayChanged.
    static void say(const std::string& text);
    // Posts GatewayChanged.
    static void changed();
    // Posts GatewayChanged once a frame from now, for every change of the search until then: a
    // search in a depot reports thousands of gateways, and each post rebuilds the screen on show.
    static void changedWithinFrame();

    // ---- Keys ----
    // The key to send: the fleet's key for the gateway being connected, else for the current
    // gateway, else the factory key.
    static std::string key();
    // Stores a key for the gateway being connected, else for the current one; invalid keys and
    // a fleet without gateways are ignored.
    static void setKey(const std::string& key);

    // ---- Search and connection ----
    // Runs the action once Bluetooth is powered on; says why not when it cannot be.
    static void whenOn(std::function<void()> action);
    static void find();
    static void startFind();
    static void stopFind();
    static void connect();
    static void startScan();
    // Makes the gateway current and moves the connection to it.
    static void switchTo(const std::string& address);
    // The user's own end of it all: closes the connection or abandons the attempt, and stops
    // looking for a gateway; nothing reconnects by itself afterwards.
    static void disconnect();
    // The user forgets the gateway: the connection to it or the search for it ends, its record
    // goes from the fleet and its desktop notice is withdrawn.
    static void forget(const std::string& address);
    // Stops looking for a gateway (a search for a shared gateway, or the reconnecting) and keeps
    // a working connection.
    static void stopLooking();
    // The user's Cancel of a search for a gateway: it stops, and the status line says where the
    // connection stands.
    static void cancelLooking();
    // Whether a search looks for a gateway to connect to, or the reconnecting runs.
    static bool looking() { return Sought.has_value() || reconnecting(); }
    // The connection to that peripheral is gone: clears the per-connection state.
    static void closed(const std::shared_ptr<BluetoothPeripheral>& peripheral,
                       std::int64_t attempt);

    // ---- Talking to the gateway ----
    // Reads and acts on the bytes of one notification.
    static void answer(const BluetoothBytes& value);
    // Writes the command at once when a link can carry it; otherwise it is dropped.
    static void send(const std::string& command);
    // Appends the command to the queue (only while connected); queued commands leave 0.45 s apart.
    static void queue(const std::string& command);
    static void drain();

    // ---- Commands ----
    static void setKeyOnGateway(const std::string& key);
    // Takes a schedule answer. One asked for before the phone's latest change to the schedule
    // counts only for the cut note: the list asked for after the change decides.
    static void scheduleListed(const ProtocolMessage& message);
    static void sendSchedule();
    static void setClock();
    static void addWindows(const std::vector<std::string>& windows);
    static void removeWindow(const std::optional<std::string>& window);
    static void scanScooters();
    static void listRegistered();
    static void registerVehicle(const std::string& name);
    static void unregister(const std::string& name);
    static void connectScooter(const std::string& name);
    static void toggleParking(const std::string& name);
    static void releaseScooter();
    // Switches the charging port. A switch against the schedule holds only until the gateway's
    // next minute, when its windows switch the port again: the port is asked about after that.
    static void setRelay(bool on);
    // Locks or unlocks the linked vehicle, lights it or puts its light out, and keeps what was
    // sent.
    static void lock(bool locked);
    static void light(bool on);

    // ---- Looking for a gateway to connect to once it is seen ----
    // After a link lost without being asked to, the current gateway is looked for quietly:
    // search windows of 10 s after pauses growing from 5 s to a minute, for half an hour, and at
    // once whenever the app becomes active again. A gateway shared with this phone and not yet
    // seen is looked for in one window, the working connection kept until it is seen.
    static void lookFor(const std::string& address);
    static void seekWindow();
    // Called by the transport when a search sees the gateway looked for.
    static void sighted();
    // The app has become the active one again: a pending search runs now.
    static void appActive();
    // Bluetooth is on again: a search held while it was off runs now.
    static void bluetoothOn();

    // ---- The gateway's clock ----
    // The gateway counts from the local time it was given, so a change of the phone's UTC offset
    // (daylight saving, travel) shifts its windows. While connected, at each minute boundary the
    // time is sent again when the offset differs from the one in force when it was last sent.
    static void watchClock();
    static void minutePassed(std::int64_t attempt);

    // ---- For tests and invariant checks ----
    static const std::shared_ptr<BluetoothPeripheral>& peripheral() { return Peripheral; }
    static const std::shared_ptr<BluetoothCharacteristic>& commandPipe() { return CommandPipe; }
    static const std::deque<std::string>& waiting() { return Waiting; }
    static bool draining() { return Draining; }
    static bool resent() { return Resent; }
    static std::int64_t attempt() { return Attempt; }
    static std::int64_t findRound() { return FindRound; }
    static const std::optional<std::string>& next() { return Next; }
    static bool waitingForPower() { return static_cast<bool>(WhenOn); }
    static BluetoothCentral* central() { return Central.get(); }
    // Test only: back to the state of a process that has just started (the central is dropped).
    static void reset();

private:
    friend class GatewayLink;

    static void clearConnection();
    // Closes the connection or abandons the attempt, as the connection's own decision (a
    // time-out, a silent link, a switch): the user has not asked, so reconnecting may follow.
    static void drop();
    // After a close the user did not ask for: the search for the lost gateway goes on, or starts.
    static void reconnectTo(const std::string& address, bool afterAttempt);
    static void seekEnded();
    static void pauseThenSeek();
    // A command the gateway always answers went out: a link that stays silent is closed.
    static void expectAnswer();
    // Bluetooth is off or resetting: a running search window ends and waits for it.
    static void holdSearch();
    // After a refused key: when a key change to that gateway is unconfirmed, puts the key the
    // gateway had back and connects again with it. False when there is nothing to try.
    static bool retryEarlierKey();

    static inline std::string Status;
    static inline std::string StatusAnswer;
    static inline std::unique_ptr<GatewayLink> Link;
    static inline std::unique_ptr<BluetoothCentral> Central;
    static inline std::function<void()> WhenOn;
    static inline std::map<std::string, std::shared_ptr<BluetoothPeripheral>> Seen;
    // The gateways found: each in its place in the order ([minus the signal, report number]) and
    // that place by its address case-folded, so a report costs the same for the thousandth
    // gateway as for the first. `Found` is the list made from them when read after a change.
    using FoundPlace = std::pair<std::int64_t, std::int64_t>;
    static inline std::map<FoundPlace, GatewayFound> FoundOrder;
    static inline std::unordered_map<std::string, FoundPlace> FoundPlaces;
    static inline std::int64_t Reports = 0;
    static inline std::vector<GatewayFound> Found;
    static inline bool FoundStale = false;
    // The search round a GatewayChanged is due for within a frame, or none.
    static inline std::optional<std::int64_t> ChangeDue;
    // Forgets the gateways found.
    static void clearFound();
    // Takes in one report of a search: the gateway at its place for the signal, listed once.
    static void reportFound(const std::string& address, int rssi);
    static inline bool Finding = false;
    static inline std::int64_t FindRound = 0;
    static inline std::optional<std::string> Address;
    static inline std::shared_ptr<BluetoothPeripheral> Peripheral;
    static inline std::shared_ptr<BluetoothCharacteristic> CommandPipe;
    static inline std::int64_t Attempt = 0;
    static inline bool Connecting = false;
    static inline bool Connected = false;
    static inline std::optional<std::string> Next;
    static inline std::deque<std::string> Waiting;
    static inline bool Draining = false;
    static inline std::optional<bool> Relay;
    static inline std::optional<std::string> Vehicle;
    static inline std::optional<GatewaySent> SentLock;
    static inline std::optional<GatewaySent> SentLight;
    // A switch of the port against the schedule: what was chosen, the check for it (one per
    // switch) and whether its relay_status has gone out.
    struct RelayCheck {
        bool on = false;
        std::int64_t round = 0;
        bool asked = false;
    };
    static inline std::optional<RelayCheck> RelayChoice;
    static inline std::int64_t RelayRound = 0;
    // The status text for a relay answer; settles a check that asked for it.
    static std::string relayAnswered(bool on);
    // Sends a vehicle command and keeps it as sent.
    static void tellVehicle(const std::string& command, std::optional<GatewaySent>& kept);
    static inline bool Listed = false;
    static inline std::vector<std::string> Scooters;
    static inline std::vector<GatewayDevice> Registered;
    static inline std::optional<std::vector<std::string>> Schedules;
    static inline bool SchedulesCut = false;
    static inline bool ClockSet = false;
    static inline bool Resent = false;
    static inline std::optional<GatewayKeyChange> KeyChange;
    // The gateway to connect to once a search sees it, a search window for it running now, and
    // one held until Bluetooth is on.
    static inline std::optional<std::string> Sought;
    static inline bool Seeking = false;
    static inline bool SeekHeld = false;
    static inline std::int64_t SeekRound = 0;
    // The reconnecting: the gateway lost, until when (the queue's clock) and the pauses taken.
    struct Reconnecting {
        std::string address;
        double until = 0;
        int pauses = 0;
        double nextWindow = 0; // when the pause under way ends
    };
    static inline std::optional<Reconnecting> Reconnect;
    // The gateway the reconnecting gave up on; looked for again when the app becomes active.
    static inline std::optional<std::string> Lost;
    static inline std::optional<ScheduleLocalTime> LastSeen;
    // The coming close was asked for (the user's disconnect, a refused key): nothing reconnects.
    static inline bool Meant = false;
    // The running attempt was started by the reconnecting, and was retried after a transient
    // adapter error.
    static inline bool BackgroundAttempt = false;
    static inline bool Retried = false;
    // Answers received (any kind), for the silent-link check.
    static inline std::int64_t Heard = 0;
    // The gateway and key last refused: a background attempt never asks for that key again.
    static inline std::optional<std::pair<std::string, std::string>> Refused;
    // The UTC offset in force when "sync_time" was last queued on this connection, and the
    // attempt whose minute checks run.
    static inline std::optional<int> ClockOffset;
    static inline std::int64_t ClockWatch = -1;
    // Changes the phone sent for the gateway's schedule on this connection, and for every
    // "list_schedules" queued or written and not yet answered, that count when it was queued.
    // Answers come back in the order the requests went out over the one link.
    static inline std::int64_t ScheduleChanges = 0;
    static inline std::deque<std::int64_t> ListsQueued;
    static inline std::deque<std::int64_t> ListsAsked;
    // Whether a "list_schedules" asked before any change of this connection has been queued, and
    // whether its answer, the gateway's own schedule as the connection found it, has come: only
    // that list tells whether the gateway lost its schedule with its power.
    static inline bool OwnListQueued = false;
    static inline bool OwnListRead = false;
    // Queues that list before the connection's first change, when nothing has asked for it yet.
    static void readBeforeChange();
    // Schedule changes sent to a gateway and not yet confirmed by a list asked after them, with
    // the attempt they went out on: a link lost before the gateway took them gets them again on
    // the next connection, before the gateway's list may replace the phone's schedule.
    struct ScheduleChange {
        std::string address;
        std::vector<std::string> commands;
        std::int64_t attempt = 0;
        // The connection that took a change before the gateway's own list of it was read: the
        // gateway may have lost its schedule with its power before, and hold only what the
        // changes gave it. Settled by that list, or by the whole schedule going out.
        std::optional<std::int64_t> unread;
    };
    static inline std::vector<ScheduleChange> Unconfirmed;
    static ScheduleChange* unconfirmed();
    // Sends the change's commands on this connection, then the clock and the list that decides.
    static void resendChange(ScheduleChange& change);
    static void noteChange(const std::string& command);
};

// The Bluetooth identifiers of a gateway.
inline constexpr const char* GatewayServiceUuid = "4E8F1E58-0052-4110-A400-8451B2CF4D5D";
inline constexpr const char* GatewayUartUuid = "6E400001-B5A3-F393-E0A9-E50E24DCCA9E";
inline constexpr const char* GatewayWriteUuid = "6E400002-B5A3-F393-E0A9-E50E24DCCA9E";
inline constexpr const char* GatewayNotifyUuid = "6E400003-B5A3-F393-E0A9-E50E24DCCA9E";
