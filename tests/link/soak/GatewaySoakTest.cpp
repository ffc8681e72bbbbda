// Random sequences of user actions and faults over virtual hours, with the connection's
// invariants checked after every step and at every connection attempt: the connection reconnects
// by itself after a link it lost, but never after the user's own disconnect, never to a
// forgotten gateway or another than the current one, never with two attempts at once, and no
// schedule change the user made is lost across a reconnect. A failure names its seed;
// KS_SOAK_SEED=<seed> replays exactly that sequence, KS_SOAK_SEQUENCES=<n> runs more (`./ks soak`).
#include "fakes/FakeKeyValueStore.h"
#include "fakes/FakeSecureStore.h"
#include "fakes/ManualQueue.h"
#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "link/Gateway.h"
#include "platform/Notifications.h"
#include "schedule/Clock.h"
#include "schedule/WindowTexts.h"
#include "sim/World.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>

namespace {

// Drives the connection through seeded random steps on a simulated world whose time moves only
// when the queue is advanced. Each step acts, lets time pass and checks the state, while the
// world's callbacks check each write and connection attempt as it happens. Beside this the
// sequence keeps its own record of what the user wanted: whether they stopped the connection, and
// which windows they added or removed. The first broken rule is kept as text and ends the
// sequence. Gateway, fleet and notifications are shared by the process, so only one sequence may
// exist at a time.
constexpr int StepsPerSequence = 80;
// Drawn with pick(5) in two places, so the size of this list and those calls must change together.
const char* const Windows[] = {"12200-20600", "20800-21600", "30800-31600", "72200-10600",
                               "50000-52359"};
// Commands that only ever leave through the queue, so must be 0.45 s apart on one link.
const char* const QueuedOnly[] = {"create_schedule ", "delete_schedule ", "sync_time ",
                                  "list_schedules"};

// An unset or empty variable gives the fallback, but text that does not start with a number gives
// 0.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// Commands with an argument are listed with their trailing space, so only the whole command word
// matches. Others, such as "lock", are free of the spacing rule.
bool IsQueuedOnly(const std::string& command) {
    for (const char* prefix : QueuedOnly) {
        if (command.starts_with(prefix)) return true;
    }
    return false;
}

// One sequence: its own clock, stores, world and fleet.
class Sequence {
public:
    // With `trace`, every step is printed: what was done and where the connection stands.
    Sequence(std::uint64_t seed, bool trace) : _random(seed), _trace(trace) {
        Fleet::reset();
        // Turns virtual seconds into a week of 10080 minutes, with weekdays from 1 to 7. Time 0 is
        // day 2 at 0:00; 90000 s is minute 1500, which gives day 3 at 1:00.
        ScheduleSetClock([this] {
            const int minute = static_cast<int>(_queue.now() / 60) % 10080;
            return ScheduleLocalTime{(minute / 1440 + 1) % 7 + 1, (minute / 60) % 24, minute % 60};
        });
        // The world gets the same seed as the steps, so one number replays both.
        _world.seed(static_cast<unsigned>(seed));
        const char* ids[] = {"6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01",
                             "0B7E44D2-9C1A-4F3B-B2E8-5D6C7A8B9C02",
                             "A2D4F6B8-1E3C-4A5B-9D7F-8C6E4A2B0D03"};
        for (int i = 0; i < 3; ++i) {
            SimGatewaySetup setup{.identifier = ids[i],
                                  .rssi = -50 - 15 * i,
                                  .nearby = {{"Cargo 7", "D1:01"}, {"m0robot S1", "E4:02"}},
                                  .turnsOffWithoutWindows = i == 2};
            // About one gateway in three starts with a window already in its firmware, which the
            // phone has not been told of.
            if (pick(3) == 0) setup.windows = {Windows[pick(5)]};
            SimFaults& faults = _world.addGateway(setup).faults();
            faults.answerDelay = pick(3) == 0 ? 0.3 : 0;
            // Some never report a cancel, so the connection's own closes run too.
            faults.forgetsCancel = pick(4) == 0;
            faults.withResponseOnly = pick(4) == 0;
            // About three gateways in four are known to the phone from the start; the others wait
            // for an "add" step.
            if (pick(4) != 0) Fleet::add(std::string(ids[i]), std::nullopt);
        }
        _world.install();
        _world.onWrite = [this](SimPeripheral& gateway, const std::string& payload) {
            written(gateway, payload);
        };
        _world.onConnect = [this](SimPeripheral& gateway) { attempted(gateway); };
        // The count opens the "key prompt" step, which does nothing until a key has been refused.
        Notifications::observe(GatewayAuthFailed, [this] { ++_refusals; });
    }

    // The clock and the observers hold `this`, and the connection code uses the queue, stores and
    // world. All are let go here, while the members still exist, since members are destroyed only
    // after this body.
    ~Sequence() {
        Gateway::reset();
        Notifications::reset();
        Fleet::reset();
        BluetoothCentral::InstallMaker(nullptr);
        ScheduleSetClock(nullptr);
    }

    // How much of the sequence ran on a live link, so a soak that never connects shows.
    struct Tally {
        // run() only adds to these, so one tally can sum up many sequences.
        int steps = 0;
        int connectedSteps = 0;
        int writes = 0;
        int reconnects = 0; // connections made again without the user asking
    };

    // Runs the steps; returns the first broken invariant, or empty text.
    std::string run(Tally& tally) {
        // Ends at the first failure, so the action named in the message is the one that led to it.
        for (int step = 0; step < StepsPerSequence && _failure.empty(); ++step) {
            const std::string action = act();
            // One step in four is followed by 0.5 to 20.4 s, the others by 0 to 2.9 s. Short gaps
            // make actions overlap a connection still being set up; a gap of 0 puts two at the
            // same moment.
            _queue.advance(pick(4) == 0 ? 0.5 + pick(200) / 10.0 : pick(30) / 10.0);
            check(action);
            // Tracing draws no random numbers, so a traced replay takes the same steps as the run
            // that failed.
            if (_trace) {
                std::printf("%3d %8.2f %-30s %s%s | %s\n", step, _queue.now(), action.c_str(),
                            Gateway::connected() ? "connected " : "",
                            Gateway::address() ? Gateway::address()->substr(0, 4).c_str() : "-",
                            Gateway::status().c_str());
                if (const auto& address = Gateway::address()) {
                    std::string phone;
                    for (const auto& window : Fleet::schedule(Fleet::gateway(*address)))
                        phone += " " + window;
                    std::string held;
                    if (SimPeripheral* gateway = _world.gateway(*address)) {
                        for (const auto& window : gateway->firmware().windows())
                            held += " " + window;
                    }
                    std::printf("             phone:%s | gateway:%s\n", phone.c_str(),
                                held.c_str());
                }
            }
            ++tally.steps;
            tally.connectedSteps += Gateway::connected();
            if (!_failure.empty())
                _failure = "after step " + std::to_string(step) + " (" + action + "): " + _failure;
        }
        tally.writes += _writes;
        tally.reconnects += _reconnects;
        return _failure;
    }

private:
    // Gives 0 to n - 1, so n must be at least 1. Every draw moves the generator on: adding,
    // removing or reordering one changes what all seeds do from there. The C++ standard does not
    // fix how the distribution computes its numbers, so a seed may also play out differently with
    // another standard library.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_random); }

    // The constructor adds exactly three gateways, and forgetting one removes it from the fleet,
    // not from the world.
    SimPeripheral& anyGateway() { return *_world.gateways()[pick(3)]; }

    // Does one random action and returns its name for messages and the trace. The name "wait" also
    // matters to check(), which compares schedules only after it. What the user wants is recorded
    // before the call that carries it out, so a callback that runs inside the call already sees
    // it.
    std::string act() {
        SimPeripheral& gateway = anyGateway();
        // The numbers are weights: connect has seven of the 38 and switchTo three, so that enough
        // steps run on a live link.
        switch (pick(38)) {
        case 0:
            Gateway::find();
            return "find";
        case 1:
            Gateway::stopFind();
            return "stopFind";
        case 2:
        case 3:
        case 24:
        case 25:
        case 26:
        case 36:
        case 37:
            _userStopped = false;
            Gateway::connect();
            return "connect";
        case 4:
        case 5:
        case 27:
            _userStopped = false;
            Gateway::switchTo(gateway.identifier());
            return "switchTo " + gateway.name();
        case 6:
            // From here any attempt is a failure, until the user connects, switches, adds a
            // gateway or answers the key prompt.
            _userStopped = true;
            Gateway::disconnect();
            return "disconnect";
        case 30:
            // The Home card's Cancel while the app looks for its gateway.
            if (Gateway::looking() && !Gateway::connecting() && !Gateway::connected()) {
                _userStopped = true;
                Gateway::cancelLooking();
            }
            return "cancel looking";
        case 31: {
            // Forget, as the gateway's page does it.
            const std::string address = gateway.identifier();
            // The link is given up while the fleet still has the record, then the record is
            // removed and the connection is told.
            if (Gateway::lookingFor(address)) Gateway::disconnect();
            Fleet::remove(address);
            Gateway::changed();
            // The wishes go with the record. Otherwise a gateway added again later would be held
            // to changes that the phone no longer knows.
            forgetIntent(address);
            return "forget " + gateway.name();
        }
        case 32:
            // Found nearby again and added, as the Gateways screen does it.
            if (!Fleet::gateway(gateway.identifier())) {
                _userStopped = false;
                Fleet::add(gateway.identifier(), std::nullopt);
                Gateway::stopFind();
                Gateway::switchTo(gateway.identifier());
            }
            return "add " + gateway.name();
        case 33:
            // The text below reads the flag after the change, so "away" means out of range from
            // now on.
            _world.setOutOfRange(gateway, !gateway.faults().outOfRange);
            return std::string(gateway.faults().outOfRange ? "away " : "back ") + gateway.name();
        case 34:
            gateway.faults().busyConnects = 1 + pick(2);
            return "busy " + gateway.name();
        case 35:
            Gateway::appActive();
            return "app active";
        case 7:
            Gateway::scanScooters();
            return "scanScooters";
        case 8:
            Gateway::registerVehicle("Cargo 7");
            return "register";
        case 9:
            Gateway::connectScooter(pick(2) ? "Cargo 7" : "m0robot S1");
            return "connectScooter";
        case 10:
            Gateway::send(pick(2) ? "lock" : "unlock");
            return "lock/unlock";
        case 11:
            Gateway::releaseScooter();
            return "releaseScooter";
        case 12: {
            const std::string window = Windows[pick(5)];
            // A gateway forgotten while its link is still up takes no change: it has no record
            if (Gateway::connected() && Gateway::address() && Fleet::gateway(*Gateway::address()))
                _intent[*Gateway::address()][window] = true;
            Gateway::addWindows({window});
            return "addWindows " + window;
        }
        case 13: {
            const auto& address = Gateway::address();
            const auto schedule =
                address ? Fleet::schedule(Fleet::gateway(*address)) : std::vector<std::string>{};
            // The window comes from the phone's own record. With an empty schedule nothing is
            // drawn, as pick(0) has no valid result, and removeWindow is called with no window.
            const auto window = schedule.empty()
                                    ? std::nullopt
                                    : std::optional(schedule[pick(int(schedule.size()))]);
            // A removal counts as a wish only on a live link to a gateway the fleet knows, the
            // same condition as for adding.
            if (window && Gateway::connected() && Fleet::gateway(*address))
                _intent[*address][*window] = false;
            Gateway::removeWindow(window);
            return "removeWindow " + window.value_or("-");
        }
        case 14:
            Gateway::setKeyOnGateway(pick(2) ? "5550123" : "907381");
            return "setKeyOnGateway";
        case 15:
            Gateway::setRelay(pick(2));
            return "setRelay";
        case 16:
            _world.dropLink(gateway);
            return "dropLink " + gateway.name();
        case 17:
            _world.losePower(gateway);
            return "losePower " + gateway.name();
        case 18: {
            // PoweredOn is listed twice, so two draws in five bring Bluetooth back and it does not
            // stay off for most of a sequence.
            const CentralState states[] = {CentralState::PoweredOff, CentralState::Resetting,
                                           CentralState::Unauthorized, CentralState::PoweredOn,
                                           CentralState::PoweredOn};
            const CentralState state = states[pick(5)];
            _world.setCentralState(state);
            return "bluetooth " + std::to_string(int(state));
        }
        case 19:
            // This and the next two faults are switches: each lasts until the same action draws
            // the same gateway again.
            gateway.faults().refuseConnect = !gateway.faults().refuseConnect;
            return "refuse";
        case 20:
            gateway.faults().unreachable = !gateway.faults().unreachable;
            return "unreachable";
        case 21:
            gateway.faults().silent = !gateway.faults().silent;
            return "silent";
        case 22:
        case 28:
        case 29:
            // The user answers the key prompt with the real key of the gateway it asks about:
            // the one being connected, else the current one.
            if (_refusals > 0) {
                _userStopped = false;
                const std::string address =
                    Gateway::address() ? *Gateway::address() : Str(Fleet::current(), "address");
                SimPeripheral* asked = _world.gateway(address);
                // The key is read from the firmware, since setKeyOnGateway may have changed it. If
                // the address matches no gateway, the one drawn for this step lends its key.
                Gateway::setKey((asked ? *asked : gateway).firmware().key());
                Gateway::connect();
            }
            return "key prompt";
        // Only 23 comes here, so a sequence of 80 steps waits about twice. Each wait lasts 30 to
        // 629 s, before the pause that run() adds.
        default:
            _queue.advance(30 + pick(600));
            return "wait";
        }
    }

    void written(SimPeripheral& gateway, const std::string& payload) {
        ++_writes;
        if (_trace) std::printf("             write %.2f %s\n", _queue.now(), payload.c_str());
        // Compares the objects themselves: a write that arrives at a gateway after the connection
        // moved to another is a failure, even if the command is valid.
        if (Gateway::peripheral().get() != &gateway) {
            fail("a write reached " + gateway.name() +
                 ", which is not the connected gateway: " + payload);
            return;
        }
        // Cuts off the key: "907381:lock" becomes "lock". Without a colon, find gives npos, npos +
        // 1 wraps to 0 and the whole payload is kept.
        const std::string command = payload.substr(payload.find(':') + 1);
        if (!IsQueuedOnly(command)) return;
        auto& last = _lastQueued[&gateway];
        // The spacing counts within one attempt only, as a new link starts afresh. The small
        // tolerance keeps two writes exactly 0.45 s apart from failing through rounding.
        if (last.attempt == Gateway::attempt() && _queue.now() - last.at < 0.45 - 1e-9)
            fail("two queued commands " + std::to_string(_queue.now() - last.at) + " s apart");
        // Only queued commands get this far, so a "lock" sent between two of them does not move
        // the mark.
        last = {Gateway::attempt(), _queue.now()};
    }

    // A connection attempt, as the central is asked for it.
    void attempted(SimPeripheral& gateway) {
        const std::string address = gateway.identifier();
        if (!Fleet::gateway(address)) fail("an attempt on the forgotten " + gateway.name());
        if (_userStopped) fail("an attempt on " + gateway.name() + " after the user's disconnect");
        if (!FleetSameIgnoringCase(Str(Fleet::current(), "address"), address))
            fail("an attempt on " + gateway.name() + ", which is not the current gateway");
        // The gateway being attempted is skipped, because its own state may already have changed.
        // Any other that is connecting or connected means two links at once.
        for (const auto& other : _world.gateways()) {
            if (other.get() != &gateway && (other->state() == PeripheralState::Connecting ||
                                            other->state() == PeripheralState::Connected))
                fail("an attempt on " + gateway.name() + " while " + other->name() + " is " +
                     (other->state() == PeripheralState::Connected ? "connected" : "connecting"));
        }
        // Counts attempts, not successes: one lost link can add several before it is back.
        if (Gateway::reconnecting()) ++_reconnects;
    }

    void forgetIntent(const std::string& address) { _intent.erase(address); }

    void fail(const std::string& what) {
        // Keeps the first message, since later ones are often only its consequences.
        if (_failure.empty()) _failure = what;
    }

    // Looks at the state between steps, when time stands still. Writes and attempts are judged in
    // written() and attempted(), because a brief wrong one would leave no trace here.
    void check(const std::string& action) {
        if (Gateway::connected() &&
            (!Gateway::peripheral() || !Gateway::commandPipe() || !Gateway::address()))
            fail("connected without a peripheral, a write characteristic or an address");
        if (Gateway::connecting() && !Gateway::address()) fail("connecting without an address");
        if (Gateway::connected() && Gateway::connecting()) fail("connected and connecting at once");
        if (!Gateway::waiting().empty() && !Gateway::draining())
            fail("commands wait, nothing drains");
        // With no peripheral and no attempt running, everything learned over the last link must be
        // gone, or the next gateway would show the relay, vehicle or schedule of the one before.
        if (!Gateway::peripheral() && !Gateway::connecting()) {
            if (Gateway::connected() || Gateway::address() || Gateway::relay() ||
                Gateway::vehicle() || Gateway::listed() || !Gateway::scooters().empty() ||
                !Gateway::registered().empty() || Gateway::schedules() || Gateway::schedulesCut() ||
                Gateway::clockSet() || Gateway::resent() || !Gateway::waiting().empty() ||
                Gateway::draining())
                fail("per-connection state outlived its connection");
        }
        const auto& found = Gateway::found();
        // Starts at 1, so an empty list or a single entry passes. Signal strengths are text and
        // are compared as numbers, strongest first: -50 before -65. Equal ones may stand in either
        // order.
        for (std::size_t i = 1; i < found.size(); ++i) {
            if (std::stoi(found[i - 1].second) < std::stoi(found[i].second))
                fail("found list out of order");
        }
        // After a quiet while on a live link whose schedule sync completed, phone and gateway
        // agree on the schedule.
        if (action == "wait" && Gateway::connected() && Gateway::schedules() &&
            !Gateway::schedulesCut()) {
            auto* gateway = _world.gateway(*Gateway::address());
            // A silent gateway cannot confirm anything, so it is left out, as is one that holds
            // three windows or more.
            if (gateway && !gateway->faults().silent && gateway->firmware().windows().size() < 3) {
                const auto phone = Fleet::schedule(Fleet::gateway(*Gateway::address()));
                // The firmware's windows are sorted first because comparing the lists depends on
                // order.
                const auto held = ScheduleSorted(gateway->firmware().windows());
                if (phone != held) fail("the phone's schedule differs from the gateway's");
                // Every window the user added or removed on this gateway is so, links lost
                // and found again in between.
                for (const auto& [window, present] : _intent[*Gateway::address()]) {
                    // The map keeps the last wish for each window: one added and later removed is
                    // stored as false and must be absent. Windows the user never touched are not
                    // in it and are covered by the comparison above.
                    const bool has = std::find(held.begin(), held.end(), window) != held.end();
                    if (has != present)
                        fail("the window " + window + " the user " +
                             (present ? "added" : "removed") + " was lost across a reconnect");
                }
            }
        }
    }

    struct LastQueued {
        // -1 stands for no queued command yet, so the first one has nothing to be measured
        // against.
        std::int64_t attempt = -1;
        double at = 0;
    };

    std::mt19937_64 _random;
    ManualQueue _queue;
    FakeKeyValueStore _defaults;
    FakeSecureStore _keys;
    SimWorld _world;
    // The gateways serve as keys by address only. They stay in the world for the whole sequence,
    // so a key cannot come to mean another gateway.
    std::map<const SimPeripheral*, LastQueued> _lastQueued;
    // The windows the user added (true) or removed (false), by gateway address.
    std::map<std::string, std::map<std::string, bool>> _intent;
    bool _userStopped = false; // the user's last word was a disconnect or a Cancel
    int _reconnects = 0;
    // Never goes back down: after one refusal the key prompt stays open for the rest of the
    // sequence.
    int _refusals = 0;
    int _writes = 0;
    bool _trace = false;
    std::string _failure;
};

} // namespace

TEST(GatewaySoak, RandomActionsAndFaultsKeepTheInvariants) {
    // 0 means no replay, so seeds that are to be replayed start at 1.
    const std::uint64_t replay = EnvNumber("KS_SOAK_SEED", 0);
    const std::uint64_t first = replay ? replay : EnvNumber("KS_SOAK_FIRST", 1);
    const std::uint64_t count = replay ? 1 : EnvNumber("KS_SOAK_SEQUENCES", 2000);
    Sequence::Tally tally;
    for (std::uint64_t seed = first; seed < first + count; ++seed) {
        // The sequence is a temporary and is destroyed at the end of this statement, so the shared
        // state is cleared before the next seed begins.
        const std::string failure = Sequence(seed, replay != 0).run(tally);
        ASSERT_TRUE(failure.empty())
            << "seed " << seed << " " << failure << "\nreplay: KS_SOAK_SEED=" << seed
            << " build/dev/tests/test_gateway_soak";
    }
    std::printf(
        "%llu sequences, %d steps, %d on a live link, %d writes, %d reconnecting attempts\n",
        static_cast<unsigned long long>(count), tally.steps, tally.connectedSteps, tally.writes,
        tally.reconnects);
    // Guards against a soak that passes because hardly anything connected: 2000 sequences make
    // 160,000 steps, of which more than 32,000 must be on a live link. A single replayed sequence
    // may well fall short, so it is exempt.
    if (!replay) {
        EXPECT_GT(tally.connectedSteps, tally.steps / 5) << "the soak rarely connects";
    }
}
