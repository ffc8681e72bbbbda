/*
 * Makes control characters in UTF-8 text visible or removes them, and shortens addresses.
 * KitVisible and KitPlain each walk the bytes once, looking up to two bytes ahead to recognise a
 * sequence by its lead byte. Bytes that match no case are copied unchanged.
 */
#include "texts/Visible.h"

std::string KitVisible(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Past the end the look-ahead reads 0, which fits none of the ranges below, so a sequence
        // cut off at the end is copied.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const auto third = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        if (byte < 0x20) {
            // U+2400 + byte: E2 90 80+byte.
            shown += "\xE2\x90";
            // A tab (09) becomes E2 90 89, which is U+2409.
            shown += static_cast<char>(0x80 + byte);
        } else if (byte == 0x7F) {
            shown += "\xE2\x90\xA1"; // ␡
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            shown += "\xEF\xBF\xBD"; // �
            // The loop's own step passes the lead byte, so only the remaining bytes are skipped
            // here.
            ++i;
        } else if (byte == 0xE2 && next == 0x80 && (third == 0xA8 || third == 0xA9)) {
            shown += "\xE2\x90\xA4"; // ␤
            i += 2;
        } else {
            shown += static_cast<char>(byte);
        }
    }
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
