/*
 * Reads strings and arrays out of stored JSON with a fallback for a wrong shape, compares texts
 * without regard to ASCII case, and recognises gateway addresses. Comparing and folding share one
 * letter conversion, so a look-up by folded text agrees with a direct comparison.
 */
#include "fleet/Reads.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

std::string Str(const nlohmann::json* container, std::string_view key, std::string_view fallback) {
    if (container == nullptr || !container->is_object()) return std::string(fallback);
    const auto found = container->find(key);
    if (found == container->end() || !found->is_string()) return std::string(fallback);
    return found->get<std::string>();
}

const nlohmann::json& Arr(const nlohmann::json* container, std::string_view key) {
    // One static empty array backs every failed read, so the returned reference never dangles for
    // lack of a value. A found array belongs to the container and must not be used after that
    // changes.
    static const nlohmann::json empty = nlohmann::json::array();
    if (container == nullptr || !container->is_object()) return empty;
    const auto found = container->find(key);
    if (found == container->end() || !found->is_array()) return empty;
    return *found;
}

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool FleetSameIgnoringCase(std::string_view a, std::string_view b) {
    // Giving both ends makes texts of different length unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string FleetFoldCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        c = Lower(c);
    return folded;
}

namespace {

// True when the text has the length and holds `separator` exactly at the given positions and
// hexadecimal digits everywhere else.
bool HasForm(std::string_view text, std::size_t length, char separator,
             std::initializer_list<std::size_t> at) {
    if (text.size() != length) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool separatorHere = std::find(at.begin(), at.end(), i) != at.end();
        // The cast is needed because isxdigit() is undefined for negative char values.
        const bool hex = std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
        if (separatorHere ? text[i] != separator : !hex) return false;
    }
    return true;
}

} // namespace

bool FleetIsAddress(std::string_view text) {
    // Twelve digits and five colons make 17 characters; 32 digits and four hyphens make 36.
    return HasForm(text, 17, ':', {2, 5, 8, 11, 14}) || HasForm(text, 36, '-', {8, 13, 18, 23});
}
