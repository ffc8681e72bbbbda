// Looking for a gateway to connect to once it is seen, and the silent-link check.
//
// A link lost without the user asking (out of range, the vehicle's power cut, a silent link) is
// not left closed: the lost gateway is looked for quietly in search windows after growing pauses,
// for a bounded time, and connected again as soon as a window sees it. The user's disconnect, a
// refused key, a switch to another gateway and forgetting the gateway end it; so does its time.
// Only the current gateway is ever looked for, and an attempt starts only while none runs.
#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "link/Gateway.h"
#include "link/GatewayLink.h"
#include "platform/DesktopNotices.h"
#include "platform/Queue.h"
#include "texts/After.h"
#include "texts/Text.h"

#include <algorithm>

namespace {

constexpr double WindowSeconds = 10;
constexpr double FirstPauseSeconds = 5;
constexpr double LongestPauseSeconds = 60;
constexpr double ReconnectSeconds = 30 * 60;
// A command the gateway always answers that has had no answer of any kind by then: the link is
// up but silent.
constexpr double AnswerSeconds = 10;

double Now() {
    return Queue::Main().now();
}

// The current record when it is the one at that address; none when it has been forgotten or
// another gateway has been chosen since.
const nlohmann::json* CurrentAt(const std::string& address) {
    const nlohmann::json* record = Fleet::current();
    return record && FleetSameIgnoringCase(Str(record, "address"), address) ? record : nullptr;
}

} // namespace

bool Gateway::reconnecting() {
    return Reconnect && CurrentAt(Reconnect->address);
}

std::optional<double> Gateway::nextSearchIn() {
    if (!reconnecting() || Seeking || SeekHeld) return std::nullopt;
    return std::max(0.0, Reconnect->nextWindow - Now());
}

bool Gateway::notFound(const std::string& address) {
    return !Reconnect && Lost && FleetSameIgnoringCase(*Lost, address) && CurrentAt(address);
}

void Gateway::lookFor(const std::string& address) {
    stopLooking();
    Sought = address;
    if (!Central) {
        whenOn(seekWindow);
        return;
    }
    seekWindow();
}

void Gateway::stopLooking() {
    const bool scanning = std::exchange(Seeking, false);
    Sought.reset();
    Reconnect.reset();
    SeekHeld = false;
    ++SeekRound;
    if (scanning && !Finding && Central && Central->state() == CentralState::PoweredOn)
        Central->stopScan();
}

void Gateway::cancelLooking() {
    stopLooking();
    Lost.reset();
    if (!Connected && Peripheral) {
        // A link closing on its way to another attempt (an earlier key to try): that attempt
        // is part of what the user cancels, and nothing reconnects after the close.
        Next.reset();
        Meant = true;
    }
    say(Connected ? KitText("Connected to the gateway") : KitText("Disconnected"));
}

void Gateway::reconnectTo(const std::string& address, bool afterAttempt) {
    if (!CurrentAt(address)) return;
    if (!afterAttempt || !Reconnect || !FleetSameIgnoringCase(Reconnect->address, address))
        Reconnect = Reconnecting{address, Now() + ReconnectSeconds, 0};
    Sought = address;
    Lost.reset();
    pauseThenSeek();
    // The screens tell a lost link from the user's own disconnect from here on.
    changed();
}

void Gateway::pauseThenSeek() {
    if (!Reconnect) return;
    if (Now() >= Reconnect->until) {
        // Given up for now; the app becoming active again starts afresh. The user, likely
        // elsewhere by now, hears of it outside the window too, until it connects or is forgotten.
        Lost = Reconnect->address;
        DesktopNotices::Main().post(
            *Lost, KitFormat(KitText("%@ is out of reach"), {Fleet::name(CurrentAt(*Lost))}));
        stopLooking();
        say(KitText("The gateway was not found. Is it powered and near?"));
        return;
    }
    const double pause =
        std::min(LongestPauseSeconds, FirstPauseSeconds * (1 << std::min(Reconnect->pauses, 4)));
    ++Reconnect->pauses;
    Reconnect->nextWindow = Now() + pause;
    const std::int64_t round = ++SeekRound;
    KitAfter(
        [round] {
            if (SeekRound == round && Sought) seekWindow();
        },
        pause);
}

void Gateway::seekWindow() {
    if (!Sought) return;
    const nlohmann::json* record = CurrentAt(*Sought);
    // Never another gateway than the current one, never two attempts at once.
    if (!record || (Reconnect && (Connecting || Connected))) {
        stopLooking();
        return;
    }
    if (!Central) return;
    switch (Central->state()) {
    case CentralState::PoweredOn:
        break;
    case CentralState::Unknown:
    case CentralState::Resetting:
        SeekHeld = true;
        return;
    default:
        // Reconnecting waits quietly for Bluetooth; a search the user asked for says why not.
        if (Reconnect) {
            SeekHeld = true;
        } else {
            stopLooking();
            Link->didUpdateState(*Central);
        }
        return;
    }
    SeekHeld = false;
    Seeking = true;
    const std::int64_t round = ++SeekRound;
    say(KitFormat(KitText("Looking for %@…"), {Fleet::name(record)}));
    Central->scanForPeripheralsWithServices({GatewayServiceUuid});
    KitAfter(
        [round] {
            if (SeekRound == round && Seeking) seekEnded();
        },
        WindowSeconds);
}

void Gateway::seekEnded() {
    Seeking = false;
    if (!Finding && Central && Central->state() == CentralState::PoweredOn) Central->stopScan();
    if (Reconnect) {
        pauseThenSeek();
        changed();
        return;
    }
    const nlohmann::json* record = Sought ? CurrentAt(*Sought) : nullptr;
    const std::string name = Fleet::name(record);
    stopLooking();
    if (!record) return;
    say(KitFormat(KitText("%@ was shared with this phone and has not been found near it yet. "
                          "Find it under Gateways."),
                  {name}));
}

void Gateway::sighted() {
    if (!Sought) return;
    const std::string address = *Sought;
    // The window has done its work; the reconnecting, if any, stays for the attempt.
    Sought.reset();
    if (std::exchange(Seeking, false) && !Finding && Central &&
        Central->state() == CentralState::PoweredOn)
        Central->stopScan();
    ++SeekRound;
    if (!CurrentAt(address)) {
        Reconnect.reset();
        return;
    }
    Fleet::seen(address);
    if (Peripheral) {
        // The gateway chosen is near: now the working connection gives way to it.
        Reconnect.reset();
        Next = address;
        drop();
        return;
    }
    if (Connecting) return;
    whenOn(startScan);
}

void Gateway::appActive() {
    if (Connecting || Connected) return;
    if (Reconnect && Sought && !Seeking && !SeekHeld) {
        seekWindow();
        return;
    }
    if (!Reconnect && Lost && CurrentAt(*Lost)) {
        const std::string address = *Lost;
        Reconnect = Reconnecting{address, Now() + ReconnectSeconds, 0};
        Sought = address;
        Lost.reset();
        seekWindow();
    }
}

void Gateway::holdSearch() {
    if (!Sought) return;
    Seeking = false;
    SeekHeld = true;
    ++SeekRound;
}

void Gateway::bluetoothOn() {
    if (SeekHeld && Sought) seekWindow();
}

void Gateway::expectAnswer() {
    if (!Connected) return;
    KitAfter(
        [attempt = Attempt, weak = std::weak_ptr(Peripheral), heard = Heard] {
            const auto peripheral = weak.lock();
            if (Attempt != attempt || !peripheral || Peripheral != peripheral || !Connected ||
                Heard != heard)
                return;
            setStatus(KitText("The gateway did not answer."));
            drop();
        },
        AnswerSeconds);
}
