/*
 * Turns the bytes a gateway sends into typed messages, and builds and checks what is sent to it.
 * Incoming bytes go through ProtocolDecode to become UTF-8 text, which ProtocolParse then sorts by
 * its content and splits into fields. For outgoing text, the key check, the command check and the
 * joining are separate functions, and the joining does not run the checks itself.
 */
#include "protocol/Protocol.h"

#include "schedule/WindowTexts.h"
#include "texts/Trim.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

// Changes only A to Z, whatever the locale, so the bytes of multi-byte UTF-8 characters come
// through untouched.
std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    });
    return lower;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Length of the valid UTF-8 sequence at `at` (1..4), or 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(const std::uint8_t* bytes, std::size_t size, std::size_t at) {
    // The lead byte sets the length and, for four leads, a narrower range for the second byte.
    // `at` must be below `size`, which also keeps the subtraction further down from wrapping.
    const std::uint8_t lead = bytes[at];
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // no overlong forms
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;  // no overlong forms
        if (lead == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (size - at < length) return 0;
    if (bytes[at + 1] < low || bytes[at + 1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (bytes[at + i] < 0x80 || bytes[at + i] > 0xBF) return 0;
    }
    return length;
}

bool ValidUtf8(const std::uint8_t* bytes, std::size_t size) {
    for (std::size_t at = 0; at < size;) {
        const std::size_t length = Utf8SequenceLength(bytes, size, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::vector<std::string> Lines(std::string_view text) {
    const auto lines = KitTrimmedLines(text);
    return {lines.begin(), lines.end()};
}

// "Van|12" gives the name "Van" and the address "12", while "a|b|c" becomes one name with an empty
// address.
std::vector<std::pair<std::string, std::string>> Devices(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> devices;
    for (std::string_view line : KitTrimmedLines(text)) {
        const std::size_t bar = line.find('|');
        // Exactly two parts are a name and an address, untrimmed; anything else is a bare name.
        if (bar != std::string_view::npos && line.find('|', bar + 1) == std::string_view::npos) {
            devices.emplace_back(line.substr(0, bar), line.substr(bar + 1));
        } else {
            devices.emplace_back(line, "");
        }
    }
    return devices;
}

} // namespace

ProtocolMessage ProtocolParse(std::string_view text) {
    ProtocolMessage message;
    message.text = text;
    // The containment tests ignore ASCII case by using this copy. The prefix tests use the
    // original text, so "s:" is not taken for "S:".
    const std::string lower = AsciiLower(text);

    // The order of the tests decides between answers that would match several: the key answers
    // win over everything, the prefixed lists over the containment tests after them.
    if (Contains(lower, "api key updated successfully")) {
        message.kind = ProtocolKeyAccepted;
    } else if (Contains(lower, "invalid api key")) {
        message.kind = ProtocolKeyRefused;
    } else if (text.starts_with("S:")) {
        message.kind = ProtocolNearby;
        message.names = Lines(text.substr(2));
    } else if (text.starts_with("L:")) {
        message.kind = ProtocolRegistered;
        message.devices = Devices(text.substr(2));
    } else if (text.starts_with("RELAY:")) {
        message.kind = ProtocolRelay;
        // Any value other than "on", in either case, reads as off, including an empty one.
        message.on = AsciiLower(KitTrim(text.substr(6))) == "on";
    } else if (text.starts_with("SCHED:")) {
        message.kind = ProtocolSchedule;
        // The whole text goes in, prefix included, unlike the other lists, and `cut` is filled in
        // by the same call.
        message.windows = ScheduleListed(text, &message.cut);
    } else if (Contains(lower, "no schedules configured")) {
        // The list stays empty, so callers see the same kind as for a "SCHED:" answer, just
        // without windows.
        message.kind = ProtocolSchedule;
    } else if (Contains(lower, "time synced")) {
        message.kind = ProtocolClockSet;
    } else if (Contains(lower, "no registered devices")) {
        message.kind = ProtocolRegistered;
    }
    return message;
}

std::string ProtocolDecode(const std::uint8_t* bytes, std::size_t size) {
    // Returns before `bytes` is touched, so a null pointer is fine with a size of 0.
    if (size == 0) return {};
    // The choice covers the whole answer: a single invalid byte makes every byte count as Latin-1,
    // even those that form valid UTF-8 sequences.
    if (ValidUtf8(bytes, size)) return std::string(reinterpret_cast<const char*>(bytes), size);
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t byte = bytes[i];
        if (byte < 0x80) {
            text += static_cast<char>(byte);
        } else {
            // Latin-1 values equal their code points, so two bytes are enough for each: 0xE9
            // becomes 0xC3 0xA9. This is also why twice the size is reserved.
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

bool ProtocolValidKey(std::string_view key) {
    return key.size() >= 6 && key.size() <= 10 &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ProtocolValidKey(const nlohmann::json* value) {
    // The order matters: null is ruled out before the value is read, and get_ref throws when the
    // value is not a string. A stored number such as 123456 is therefore refused, not converted.
    return value != nullptr && value->is_string() &&
           ProtocolValidKey(value->get_ref<const std::string&>());
}

// Key "123456" and command "abc" give "123456:abc". A valid key holds only digits, so the first
// colon always marks where it ends.
std::string ProtocolPayload(std::string_view key, std::string_view command) {
    std::string payload;
    payload.reserve(key.size() + 1 + command.size());
    payload.append(key).append(":").append(command);
    return payload;
}

bool ProtocolSafeCommand(std::string_view command) {
    for (std::size_t i = 0; i < command.size(); ++i) {
        const auto byte = static_cast<unsigned char>(command[i]);
        // Tabs are refused along with line breaks, and an empty command passes.
        if (byte < 0x20 || byte == 0x7F) return false;
        // C1 controls (U+0080..U+009F, "\xC2\x80".."\xC2\x9F") and the Unicode line and
        // paragraph separators (U+2028, U+2029) end a line for some readers too.
        const auto next = i + 1 < command.size() ? static_cast<unsigned char>(command[i + 1]) : 0;
        // Only the control range after 0xC2 is refused, so characters such as the no-break space
        // (0xC2 0xA0) still pass. At the end of the text `next` is 0 and matches neither test.
        if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) return false;
        if (byte == 0xE2 && next == 0x80 && i + 2 < command.size()) {
            const auto third = static_cast<unsigned char>(command[i + 2]);
            if (third == 0xA8 || third == 0xA9) return false;
        }
    }
    return true;
}
