#pragma once
// The app's notifications: posted by name with no object, observed by whoever cares. Observers
// run synchronously on the caller's (main) thread in the order they were added.

#include <cstdint>
#include <functional>
#include <string>

// Posted on every change of the gateway connection's state.
inline constexpr const char* GatewayChanged = "GatewayChanged";
// Posted once each time a gateway refuses the key.
inline constexpr const char* GatewayAuthFailed = "GatewayAuthFailed";
// Posted when the fleet could not be saved after its last save succeeded (Fleet::saveFailure).
inline constexpr const char* FleetNotSaved = "FleetNotSaved";

class Notifications {
public:
    using Token = std::uint64_t;

    // Adds an observer of the name; the token removes it again.
    static Token observe(const std::string& name, std::function<void()> block);
    // Removes an observer; an unknown or already removed token does nothing. An observer removed
    // while a post is running is not called by that post.
    static void remove(Token token);
    // Calls every observer of the name. Observers added during the post are not called by it.
    static void post(const std::string& name);

    // Test only: forgets every observer.
    static void reset();
};
