// The gateway's clock when the phone's UTC offset changes while connected: the European spring
// and autumn changes on a phone clock that follows the virtual queue.
#include "GatewayFixture.h"
#include "schedule/Windows.h"

#include <ctime>

namespace {

using Strings = std::vector<std::string>;

const char* const A = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";
const std::string Window = "12200-20600";
// Sunday 28 March and Sunday 31 October 2027, 01:00 UTC: Central European clocks go from 02:00
// to 03:00, and from 03:00 back to 02:00.
constexpr std::time_t Spring = 1806195600;
constexpr std::time_t Autumn = 1824944400;

// The phone's local time in Berlin at a moment in UTC seconds.
ScheduleLocalTime Berlin(double utc) {
    const std::time_t whole = static_cast<std::time_t>(utc);
    const int offset = whole >= Spring && whole < Autumn ? 7200 : 3600;
    const std::time_t local = whole + offset;
    std::tm parts{};
    gmtime_r(&local, &parts);
    return {parts.tm_wday + 1, parts.tm_hour, parts.tm_min, parts.tm_sec, offset};
}

// The "sync_time" commands the gateway received, in order.
Strings Syncs(const Strings& commands) {
    Strings syncs;
    for (const std::string& command : commands) {
        if (command.starts_with("sync_time ")) syncs.push_back(command);
    }
    return syncs;
}

} // namespace

class ClockChangeTest : public GatewayFixture {
protected:
    // From now on the phone's clock runs with the queue, now being `utc` (UTC seconds).
    void startAt(double utc) {
        ScheduleSetClock([this, base = utc - queue.now()] { return Berlin(base + queue.now()); });
    }

    SimPeripheral& connected(const Strings& phoneWindows, const std::string& identifier = A) {
        SimPeripheral& gateway = this->gateway(identifier, {.windows = phoneWindows});
        remember(gateway);
        Fleet::setSchedule(identifier, phoneWindows);
        connectFor(10);
        EXPECT_TRUE(Gateway::connected());
        return gateway;
    }

    // The gateway's clock as a moment text, or "" when it knows no time.
    static std::string GatewayClock(const SimPeripheral& gateway) {
        const auto minute = gateway.firmware().clock();
        if (!minute) return "";
        char moment[ScheduleMomentSize];
        ScheduleMomentAt(*minute, moment);
        return moment;
    }
};

TEST_F(ClockChangeTest, TheTimeIsSentAgainAtTheSpringAndAutumnChanges) {
    struct Case {
        const char* gateway;
        std::time_t change;
        const char* before; // the time sent at login
        const char* after;  // the time sent at the change
    };
    const Case cases[] = {
        {"0B7E44D2-9C1A-4F3B-B2E8-5D6C7A8B9C01", Spring, "sync_time 70157", "sync_time 70300"},
        {"0B7E44D2-9C1A-4F3B-B2E8-5D6C7A8B9C02", Autumn, "sync_time 70257", "sync_time 70200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        startAt(static_cast<double>(c.change - 180));
        SimPeripheral& gateway = connected({Window}, c.gateway);
        ASSERT_EQ(Syncs(commands(gateway)), Strings{c.before});
        std::vector<std::string> statuses;
        const auto watcher =
            Notifications::observe(GatewayChanged, [&] { statuses.push_back(Gateway::status()); });

        queue.advance(172); // the check runs within a second of the change
        ASSERT_EQ(Syncs(commands(gateway)), (Strings{c.before, c.after}));
        EXPECT_EQ(GatewayClock(gateway), std::string(c.after).substr(10));
        EXPECT_EQ(Gateway::status(), "The gateway's clock is set.");
        // The minutes after the change send nothing more.
        queue.advance(600);
        EXPECT_EQ(Syncs(commands(gateway)).size(), 2u);
        EXPECT_EQ(Gateway::status(), "The gateway's clock is set.");
        EXPECT_NE(std::find(statuses.begin(), statuses.end(), "The gateway's clock is set."),
                  statuses.end());
        Notifications::remove(watcher);
        Gateway::disconnect();
        queue.advance(5);
    }
}

TEST_F(ClockChangeTest, NoWindowNoClockEvenAtAChange) {
    startAt(static_cast<double>(Spring - 180));
    SimPeripheral& gateway = connected({});
    queue.advance(600);
    EXPECT_TRUE(Syncs(commands(gateway)).empty());
    EXPECT_EQ(GatewayClock(gateway), "");
}

TEST_F(ClockChangeTest, AChangeWhileCommandsAreQueuedEndsWithTheRightTime) {
    // Added half a second before the change: the time queued with the windows is the old one,
    // written after the change; the time sent again follows it.
    startAt(static_cast<double>(Spring - 120));
    SimPeripheral& gateway = connected({Window});
    queue.advance(119.5 - queue.now());
    Gateway::addWindows({"30800-31600", "40800-41600"});
    queue.advance(0.1);
    ASSERT_FALSE(Gateway::waiting().empty());
    queue.advance(10);

    const Strings syncs = Syncs(commands(gateway));
    ASSERT_EQ(syncs.size(), 3u);
    EXPECT_EQ(syncs[0], "sync_time 70158"); // at login
    EXPECT_EQ(syncs[1], "sync_time 70159"); // queued before the change
    EXPECT_EQ(syncs[2], "sync_time 70300");
    EXPECT_GT(writtenAt(gateway, "sync_time 70159"), 120); // and written after it
    EXPECT_EQ(GatewayClock(gateway), "70300");
    EXPECT_EQ(gateway.firmware().windows(), (Strings{Window, "30800-31600", "40800-41600"}));
    EXPECT_EQ(phoneSchedule(gateway), (Strings{Window, "30800-31600", "40800-41600"}));
}

TEST_F(ClockChangeTest, ALostConnectionStopsTheChecks) {
    startAt(static_cast<double>(Spring - 180));
    SimPeripheral& gateway = connected({Window});
    Gateway::disconnect();
    queue.advance(5);
    ASSERT_FALSE(Gateway::connected());
    gateway.clearWrites();
    queue.advance(600);
    EXPECT_TRUE(commands(gateway).empty());
}
