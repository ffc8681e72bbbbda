#pragma once
// The fleet documents the crash-safety test saves one after another: version n has a size and
// content of its own, so a document mixed from two versions or cut short never passes for one.

#include <nlohmann/json.hpp>
#include <string>

inline nlohmann::json SavedVersion(long n) {
    nlohmann::json gateways = nlohmann::json::array();
    for (long i = 0; i <= n % 40; ++i) {
        gateways.push_back(
            {{"address", "G" + std::to_string(n) + "-" + std::to_string(i)},
             {"name", std::string(static_cast<std::size_t>(n % 97 + 1), 'a' + i % 26)},
             {"host", ""},
             {"vehicles", nlohmann::json::array()},
             {"kinds", nlohmann::json::object()}});
    }
    return {{"version", n}, {"gateways", gateways}, {"current", "G" + std::to_string(n) + "-0"}};
}
