/*
 * Checks observers that are registered by name in state shared by the whole process, and called
 * synchronously by post in the order they were added. The tests also change the list from inside a
 * running callback, where a removal takes effect at once but an addition waits for the next post.
 */
#include "platform/Notifications.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class NotificationsTest : public testing::Test {
protected:
    // Observers capture a test's locals by reference, so none may outlive the test and be called
    // by a later one.
    void TearDown() override { Notifications::reset(); }
};

} // namespace

TEST_F(NotificationsTest, PostReachesObserversOfThatNameInOrder) {
    std::vector<std::string> calls;
    Notifications::observe(GatewayChanged, [&] { calls.push_back("a"); });
    Notifications::observe(GatewayAuthFailed, [&] { calls.push_back("auth"); });
    Notifications::observe(GatewayChanged, [&] { calls.push_back("b"); });
    Notifications::post(GatewayChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    Notifications::post(GatewayAuthFailed);
    EXPECT_EQ(calls.back(), "auth");
    Notifications::post("Nobody");
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(NotificationsTest, RemovingDuringAPostStopsLaterCallsAndAddingWaitsForTheNextPost) {
    std::vector<std::string> calls;
    Notifications::Token second = 0;
    Notifications::observe(GatewayChanged, [&] {
        calls.push_back("first");
        // Captured by reference, because the token is assigned only after this observer is
        // registered; a copy would still hold 0.
        Notifications::remove(second);
        Notifications::observe(GatewayChanged, [&] { calls.push_back("added"); });
    });
    second = Notifications::observe(GatewayChanged, [&] { calls.push_back("second"); });
    Notifications::post(GatewayChanged);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    Notifications::remove(second); // already gone: nothing happens
    Notifications::remove(12345);
    calls.clear();
    // The first observer adds another one during this post too, but only the one from the earlier
    // post is called, so "added" appears once.
    Notifications::post(GatewayChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(NotificationsTest, AnObserverMayRemoveItself) {
    int calls = 0;
    Notifications::Token self = 0;
    self = Notifications::observe(GatewayChanged, [&] {
        ++calls;
        Notifications::remove(self);
    });
    Notifications::post(GatewayChanged);
    Notifications::post(GatewayChanged);
    EXPECT_EQ(calls, 1);
}
