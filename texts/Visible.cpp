#include "texts/Visible.h"

#include <utility>

namespace {

// The code point of the well-formed UTF-8 sequence at `at`, and its length; an ill-formed byte
// reads as itself, one byte long.
std::pair<char32_t, std::size_t> CodePointAt(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = byte < 0x80    ? 1
                               : byte >= 0xF0 ? 4
                               : byte >= 0xE0 ? 3
                               : byte >= 0xC2 ? 2
                                              : 0;
    if (length == 0 || at + length > text.size()) return {byte, 1};
    char32_t point = length == 1 ? byte : byte & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return {byte, 1};
        point = (point << 6) | (next & 0x3F);
    }
    return {point, length};
}

// Marks that change the order or the joining of the text around them, and invisible ones.
bool IsDirectionOrInvisibleMark(char32_t point) {
    return point == 0x061C || point == 0x200B || point == 0x200E || point == 0x200F ||
           (point >= 0x202A && point <= 0x202E) || point == 0x2060 ||
           (point >= 0x2066 && point <= 0x2069) || point == 0xFEFF;
}

// Letters written right to left: Hebrew, Arabic, Syriac, Thaana, N'Ko and their neighbours, their
// presentation forms, and the right-to-left scripts beyond the first plane.
bool IsRightToLeft(char32_t point) {
    return (point >= 0x0590 && point <= 0x08FF) || (point >= 0xFB1D && point <= 0xFDFF) ||
           (point >= 0xFE70 && point <= 0xFEFE) || (point >= 0x10800 && point <= 0x10FFF) ||
           (point >= 0x1E800 && point <= 0x1EFFF);
}

} // namespace

std::string KitVisible(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    bool isolate = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto [point, length] = CodePointAt(text, i);
        if (point < 0x20) {
            // U+2400 + byte: E2 90 80+byte.
            shown += "\xE2\x90";
            shown += static_cast<char>(0x80 + point);
        } else if (point == 0x7F) {
            shown += "\xE2\x90\xA1"; // ␡
        } else if (length == 2 && point >= 0x80 && point <= 0x9F) {
            shown += "\xEF\xBF\xBD"; // �
        } else if (point == 0x2028 || point == 0x2029) {
            shown += "\xE2\x90\xA4"; // ␤
        } else if (IsDirectionOrInvisibleMark(point)) {
            shown += "\xEF\xBF\xBD"; // �
            isolate = true;
        } else {
            isolate = isolate || IsRightToLeft(point);
            shown.append(text.substr(i, length));
        }
        i += length;
    }
    // U+2068 FIRST STRONG ISOLATE … U+2069 POP DIRECTIONAL ISOLATE: the name keeps its own
    // direction and cannot turn the text around it.
    if (isolate) return "\xE2\x81\xA8" + shown + "\xE2\x81\xA9";
    return shown;
}

std::string KitPlain(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const auto third = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        // Tabs and line feeds go too, with no space put in their place, so the words around them
        // join.
        if (byte < 0x20 || byte == 0x7F) continue;
        // C1 controls: C2 80..C2 9F; the Arabic letter mark U+061C: D8 9C
        if ((byte == 0xC2 && next >= 0x80 && next <= 0x9F) || (byte == 0xD8 && next == 0x9C)) {
            ++i;
            continue;
        }
        // U+200E, U+200F, U+2028..U+202E: E2 80 8E/8F/A8..AE; U+2066..U+2069: E2 81 A6..A9
        if (byte == 0xE2 && ((next == 0x80 && (third == 0x8E || third == 0x8F ||
                                               (third >= 0xA8 && third <= 0xAE))) ||
                             (next == 0x81 && third >= 0xA6 && third <= 0xA9))) {
            i += 2;
            continue;
        }
        plain += static_cast<char>(byte);
    }
    return plain;
}

std::string KitShortAddress(const std::optional<std::string>& address) {
    if (!address) return {};
    // The size check comes first because the unsigned subtraction would wrap for shorter text.
    // "11:22:33" gives "22:33".
    return address->size() <= 5 ? *address : address->substr(address->size() - 5);
}
