#include "fleet/Reads.h"

#include <algorithm>

std::string Str(const nlohmann::json* container, std::string_view key, std::string_view fallback) {
    if (container == nullptr || !container->is_object()) return std::string(fallback);
    const auto found = container->find(key);
    if (found == container->end() || !found->is_string()) return std::string(fallback);
    return found->get<std::string>();
}

const nlohmann::json& Arr(const nlohmann::json* container, std::string_view key) {
    static const nlohmann::json empty = nlohmann::json::array();
    if (container == nullptr || !container->is_object()) return empty;
    const auto found = container->find(key);
    if (found == container->end() || !found->is_array()) return empty;
    return *found;
}

bool FleetSameIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}
