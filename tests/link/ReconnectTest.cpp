// Connecting again by itself after a link the user did not close, on the virtual clock.
#include "GatewayFixture.h"
#include "fakes/FakeDesktopNotices.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

constexpr const char* A = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";
constexpr const char* B = "0B7E44D2-9C1A-4F3B-B2E8-5D6C7A8B9C02";

// Waits in these tests lean on one timetable counted from the loss of the link: the first search
// window is open from 5 to 15 s, the second from 25 to 35 s. A change to the pauses or to the
// window length moves what a wait of 7 or 20 s lands on.
class ReconnectTest : public GatewayFixture {
protected:
    // Unqualified connected() in the tests is this helper, which makes the link;
    // Gateway::connected() only reports it. A failed connection is recorded by EXPECT, so the
    // calling test still runs on.
    SimPeripheral& connected() {
        // A gateway already in the world is taken again, because a test that loops over cases
        // comes here more than once. The local variable hides the fixture's method of the same
        // name even in its own initializer, hence this->.
        SimPeripheral& gateway = world.gateway(A) ? *world.gateway(A) : this->gateway(A);
        remember(gateway);
        connectFor(5);
        EXPECT_TRUE(Gateway::connected());
        return gateway;
    }

    // Counts over the whole call log of the central, so most tests take a count first and compare
    // with it later. The central must exist already, as it is not checked for null.
    long calls(const std::string& kind) const {
        const auto& list = world.central()->calls();
        return std::count(list.begin(), list.end(), kind);
    }
};

TEST_F(ReconnectTest, AGatewayOutOfRangeIsLookedForInGrowingPausesAndConnectedOnceBack) {
    SimPeripheral& gateway = connected();
    world.setOutOfRange(gateway, true);
    queue.advance(1);
    EXPECT_FALSE(Gateway::connected());
    EXPECT_TRUE(Gateway::reconnecting());
    EXPECT_EQ(Gateway::status(), "Disconnected");

    // Windows of 10 s after pauses of 5, 10, 20, 40, then a minute: they begin 5, 25, 55, 105,
    // 175 and 245 s after the loss (0.05 s for the report of the loss).
    const long before = calls("scan");
    // Each start is the one before plus the 10 s window and the next pause: 5 + 10 + 10 = 25, 25 +
    // 10 + 20 = 55, and at the end 175 + 10 + 60 = 245, where the pause no longer grows.
    const double starts[] = {5, 25, 55, 105, 175, 245};
    double now = 1;
    for (std::size_t i = 0; i < std::size(starts); ++i) {
        SCOPED_TRACE(starts[i]);
        // Stops 0.1 s before the window and then steps 0.1 s past it. For the first, 5 - 0.1 - 1 =
        // 3.9 s leads to 4.9 s and the next step to 5.1 s, so a scan at 5.05 s falls between the
        // two checks.
        queue.advance(starts[i] - 0.1 - now);
        EXPECT_EQ(calls("scan"), before + long(i));
        queue.advance(0.2);
        EXPECT_EQ(calls("scan"), before + long(i) + 1);
        EXPECT_EQ(Gateway::status(), "Looking for Gateway 1…");
        now = starts[i] + 0.1;
    }
    EXPECT_EQ(calls("connect"), 1); // the first connection only: never seen since

    world.setOutOfRange(gateway, false);
    // Long enough for a full pause of a minute and a window of 10 s, wherever in that cycle the
    // gateway comes back.
    queue.advance(70);
    EXPECT_TRUE(Gateway::connected());
    EXPECT_FALSE(Gateway::reconnecting());
    EXPECT_EQ(calls("connect"), 2);
}

TEST_F(ReconnectTest, TheSearchEndsAfterHalfAnHourAndRunsAgainWhenTheAppIsActive) {
    SimPeripheral& gateway = connected();
    world.setOutOfRange(gateway, true);
    // The 70 s on top of the half hour let a last pause and window run out before the search is
    // expected to have ended.
    queue.advance(30 * 60 + 70);
    EXPECT_FALSE(Gateway::reconnecting());
    EXPECT_EQ(Gateway::status(), "The gateway was not found. Is it powered and near?");
    const long scans = calls("scan");
    queue.advance(3600);
    EXPECT_EQ(calls("scan"), scans);

    world.setOutOfRange(gateway, false);
    Gateway::appActive();
    // The clock has not moved since the call, so the scan must start inside appActive() and not on
    // a timer.
    EXPECT_EQ(calls("scan"), scans + 1);
    queue.advance(3);
    EXPECT_TRUE(Gateway::connected());
}

TEST_F(ReconnectTest, AGatewayGivenUpOnIsToldOnTheDesktopUntilItConnectsOrIsForgotten) {
    FakeDesktopNotices notices;
    using Shown = std::map<std::string, std::string>;
    SimPeripheral& gateway = connected();
    // Lost and found again within the time: nothing to tell.
    world.setOutOfRange(gateway, true);
    // At 60 s the window that began at 55 s is still open. Should it miss the gateway, the one at
    // 105 s still falls within the 120 s that follow.
    queue.advance(60);
    world.setOutOfRange(gateway, false);
    queue.advance(120);
    ASSERT_TRUE(Gateway::connected());
    EXPECT_EQ(notices.posts, 0);

    world.setOutOfRange(gateway, true);
    // Ends a minute short of the half hour; the next 130 s bring the total to 1870 s, which is the
    // half hour and 70 s.
    queue.advance(30 * 60 - 60);
    EXPECT_EQ(notices.posts, 0) << "told while still looking";
    queue.advance(130);
    EXPECT_EQ(notices.shown, (Shown{{A, "Gateway 1 is out of reach"}}));
    // Given up on once more after the app was active again: the one notice, shown anew.
    Gateway::appActive();
    queue.advance(30 * 60 + 70);
    // posts counts every notice given, while shown holds one entry per gateway address, so a
    // second notice for the same gateway replaces the first.
    EXPECT_EQ(notices.posts, 2);
    EXPECT_EQ(notices.shown, (Shown{{A, "Gateway 1 is out of reach"}}));

    world.setOutOfRange(gateway, false);
    Gateway::appActive();
    queue.advance(3);
    ASSERT_TRUE(Gateway::connected());
    EXPECT_EQ(notices.shown, Shown{}) << "still told once connected";

    world.setOutOfRange(gateway, true);
    queue.advance(30 * 60 + 70);
    ASSERT_EQ(notices.shown.size(), 1u);
    Gateway::forget(A);
    EXPECT_EQ(Fleet::gateway(A), nullptr);
    EXPECT_EQ(notices.shown, Shown{}) << "still told once forgotten";
    // One post for each of the three times the search was given up; connecting and forgetting take
    // the notice away without posting.
    EXPECT_EQ(notices.posts, 3);
}

TEST_F(ReconnectTest, TheUsersOwnEndIsNeverToldOnTheDesktop) {
    FakeDesktopNotices notices;
    SimPeripheral& gateway = connected();
    world.setOutOfRange(gateway, true);
    // At 7 s the first window is open, so the user's end comes in the middle of a search. The hour
    // that follows goes well past the point where giving up would have been told.
    queue.advance(7);
    Gateway::disconnect();
    queue.advance(3600);
    EXPECT_EQ(notices.posts, 0);
}

TEST_F(ReconnectTest, BecomingActiveSearchesAtOnceInsteadOfWaitingOutThePause) {
    SimPeripheral& gateway = connected();
    world.setOutOfRange(gateway, true);
    queue.advance(20); // in the pause before the second window
    world.setOutOfRange(gateway, false);
    const long scans = calls("scan");
    Gateway::appActive();
    EXPECT_EQ(calls("scan"), scans + 1);
    // The clock reaches 23 s, before the second window at 25 s, so only the search begun by
    // appActive() can have made this connection.
    queue.advance(3);
    EXPECT_TRUE(Gateway::connected());
}

TEST_F(ReconnectTest, WhatTheUserDoesEndsIt) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"the power button or Cancel", [] { Gateway::disconnect(); }},
        {"forgetting the gateway", [] { Gateway::forget(A); }},
        {"forgetting it behind the connection's back", [] { Fleet::remove(std::string(A)); }},
        {"choosing another gateway", [] { Gateway::switchTo(B); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a cleared app, but a simulated gateway made in an earlier case can
        // still be in the world, so both are looked up before they are made.
        Gateway::reset();
        Fleet::reset();
        world.install();
        SimPeripheral& gateway = connected();
        SimPeripheral& other = world.gateway(B) ? *world.gateway(B) : this->gateway(B);
        // Kept out of range so that switching to it cannot connect: the checks below expect no
        // connection at all, in this case too.
        world.setOutOfRange(other, true);
        Fleet::add(std::string(B), std::nullopt);
        world.setOutOfRange(gateway, true);
        queue.advance(7);
        ASSERT_TRUE(Gateway::reconnecting());
        c.act();
        EXPECT_FALSE(Gateway::reconnecting());
        // Back in range, so a search that outlived the user's action would find the gateway and
        // show up as a connect call.
        world.setOutOfRange(gateway, false);
        const long connects = calls("connect");
        queue.advance(600);
        EXPECT_EQ(calls("connect"), connects) << "an attempt after the user's word";
        EXPECT_FALSE(Gateway::connected());
        world.setOutOfRange(other, false);
    }
}

TEST_F(ReconnectTest, ALinkThatFallsSilentIsClosedAndConnectedAgain) {
    SimPeripheral& gateway = connected();
    queue.advance(10);
    gateway.faults().silent = true;
    Gateway::send("relay_status"); // always answered
    // The two checks, at 9.9 s and 10.4 s after the command, enclose the time after which an
    // unanswered link is given up.
    queue.advance(9.9);
    EXPECT_TRUE(Gateway::connected());
    queue.advance(0.5);
    EXPECT_FALSE(Gateway::connected());
    EXPECT_TRUE(Gateway::reconnecting());

    gateway.faults().silent = false;
    queue.advance(10);
    EXPECT_TRUE(Gateway::connected());
}

TEST_F(ReconnectTest, ASilentLoginCountsAsAFailedAttemptAndTheSearchGoesOn) {
    SimPeripheral& gateway = connected();
    world.dropLink(gateway);
    gateway.faults().silent = true;
    queue.advance(6); // the first window sees it at once; the login gets no answer
    EXPECT_TRUE(Gateway::connecting());
    // By now, 21 s after the loss, the unanswered login has been given up. Unlike a refused key,
    // that leaves the search running.
    queue.advance(15);
    EXPECT_FALSE(Gateway::connecting());
    EXPECT_TRUE(Gateway::reconnecting());
    gateway.faults().silent = false;
    queue.advance(30);
    EXPECT_TRUE(Gateway::connected());
}

TEST_F(ReconnectTest, ABusyAdapterIsTriedOnceMoreAtOnce) {
    struct Case {
        int busy;
        bool connects;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.busy);
        Gateway::reset();
        Fleet::reset();
        world.install();
        SimPeripheral& gateway = world.gateway(A) ? *world.gateway(A) : this->gateway(A);
        remember(gateway);
        gateway.faults().busyConnects = c.busy;
        // On the first pass there may be no central yet, and calls() would dereference a null
        // pointer.
        const long connects = world.central() ? calls("connect") : 0;
        connectFor(3);
        EXPECT_EQ(Gateway::connected(), c.connects);
        // Two calls in both cases: with one busy answer the second call succeeds, with two it
        // fails as well and no third follows.
        EXPECT_EQ(calls("connect") - connects, 2);
        if (!c.connects) {
            EXPECT_EQ(Gateway::status(), "Could not connect to the gateway.");
        }
        gateway.faults().busyConnects = 0;
        Gateway::disconnect();
        queue.advance(3);
    }
}

TEST_F(ReconnectTest, BluetoothOffHoldsTheSearchUntilItIsOnAgain) {
    SimPeripheral& gateway = connected();
    world.setCentralState(CentralState::PoweredOff);
    queue.advance(1);
    EXPECT_EQ(Gateway::status(), "Bluetooth is off. Turn it on and try again.");
    EXPECT_TRUE(Gateway::reconnecting());
    const long scans = calls("scan");
    // Taken once the search is on hold; allowing just one more entry after 600 s shows up timers
    // that pile up meanwhile.
    const std::size_t pending = queue.pending();
    queue.advance(600);
    EXPECT_EQ(calls("scan"), scans);
    EXPECT_LE(queue.pending(), pending + 1) << "something spins while Bluetooth is off";

    world.setCentralState(CentralState::PoweredOn);
    // Shorter than the first pause of 5 s, so the search has to start from the adapter coming back
    // on.
    queue.advance(3);
    EXPECT_EQ(calls("scan"), scans + 1);
    EXPECT_TRUE(Gateway::connected());
    (void)gateway;
}

TEST_F(ReconnectTest, ARefusedKeyEndsItWithOnePromptAndNoMoreAttempts) {
    SimPeripheral& gateway = connected();
    world.setOutOfRange(gateway, true);
    queue.advance(3);
    // Set 3 s after the loss, before the first window opens, so the first login of the search
    // already meets the changed key.
    gateway.firmware().setKey("5555555"); // someone else changed it meanwhile
    world.setOutOfRange(gateway, false);
    queue.advance(10);
    EXPECT_EQ(Gateway::status(), "The gateway refused the key.");
    EXPECT_EQ(authFailures, 1);
    EXPECT_FALSE(Gateway::reconnecting());
    const long connects = calls("connect");
    queue.advance(600);
    EXPECT_EQ(calls("connect"), connects);
    EXPECT_EQ(authFailures, 1);
}

TEST_F(ReconnectTest, TheUsersOwnDisconnectIsNotUndone) {
    SimPeripheral& gateway = connected();
    Gateway::disconnect();
    queue.advance(600);
    EXPECT_FALSE(Gateway::connected());
    EXPECT_FALSE(Gateway::reconnecting());
    // The gateway stays in range throughout, so any search would have found it; the one call is
    // the first connection.
    EXPECT_EQ(calls("connect"), 1);
    (void)gateway;
}

// A refused new key is followed by an attempt with the key the gateway had: the user's Cancel
// while that attempt is on its way ends it too, and nothing connects afterwards.
TEST_F(ReconnectTest, CancelWhileAnEarlierKeyIsTriedEndsTheTry) {
    SimPeripheral& gateway = connected();
    gateway.faults().forgetsCancel = true; // the close runs on the connection's own timer
    Gateway::setKeyOnGateway("5550123");
    queue.advance(0.01);
    // The phone took the new key as soon as it was sent, so with the old one back on the gateway
    // the next login is refused, which leads to the attempt with the earlier key.
    gateway.firmware().setKey(ProtocolDefaultKey); // the change did not survive
    world.dropLink(gateway);
    // Waits up to 1200 × 0.05 = 60 s in small steps, so that the cancel comes at most 0.05 s after
    // the status appears, with the attempt still on its way.
    for (int i = 0;
         i < 1200 && Gateway::status() != "The gateway refused the new key: trying the one it had…";
         ++i)
        queue.advance(0.05);
    ASSERT_EQ(Gateway::status(), "The gateway refused the new key: trying the one it had…");
    ASSERT_TRUE(Gateway::looking());
    const long connects = calls("connect");
    Gateway::cancelLooking();
    queue.advance(600);
    EXPECT_EQ(calls("connect"), connects);
    EXPECT_FALSE(Gateway::connected());
    EXPECT_FALSE(Gateway::looking());
    EXPECT_EQ(Gateway::status(), "Disconnected");
}

} // namespace
