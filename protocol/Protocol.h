#pragma once
// The gateway's language. A command is one line of text prefixed with the gateway's key and a
// colon, written in one write; every notification from the gateway is one answer, read here into
// a ProtocolMessage. Nothing here keeps state or reports an error.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// ---- Answers ----

// Which answer a message is; 0 when the text matched none of the gateway's forms.
enum ProtocolKind : int {
    ProtocolOther = 0,
    ProtocolKeyAccepted = 1, // contains "api key updated successfully"
    ProtocolKeyRefused = 2,  // contains "invalid api key"
    ProtocolNearby = 3,      // "S:" and one vehicle name a line
    ProtocolRegistered = 4,  // "L:" and "name|address" lines, or "no registered devices"
    ProtocolRelay = 5,       // "RELAY:" and on or off
    ProtocolSchedule = 6,    // "SCHED:" and one window a line, or "no schedules configured"
    ProtocolClockSet = 7,    // contains "time synced"
};

// One parsed answer. Fields an answer does not carry keep these initial values.
struct ProtocolMessage {
    ProtocolKind kind = ProtocolOther;
    std::string text;                                         // the answer as received
    bool on = false;                                          // relay: the port is on
    std::vector<std::string> names;                           // nearby vehicle names
    std::vector<std::pair<std::string, std::string>> devices; // registered [name, address]
    std::vector<std::string> windows;                         // schedule windows, as received
    bool cut = false; // schedule: the gateway may hold more windows than it told

    bool operator==(const ProtocolMessage&) const = default;
};

// Reads an answer text into a message. Never fails: anything unrecognised is kind 0.
ProtocolMessage ProtocolParse(std::string_view text);

// The text of an answer's bytes: UTF-8 when they are valid UTF-8, otherwise read as ISO Latin-1
// (and given back as UTF-8).
std::string ProtocolDecode(const std::uint8_t* bytes, std::size_t size);

// ---- Keys and commands ----

// The key a gateway obeys when it leaves the factory and after it lost power; a build setting.
extern const char* const ProtocolDefaultKey;

// True for 6 to 10 characters that are all ASCII digits ("0" to "9"); leading zeros count.
bool ProtocolValidKey(std::string_view key);
// The same for a stored value, which may be absent (null) or not a text at all.
bool ProtocolValidKey(const nlohmann::json* value);

// The bytes of one command: key + ":" + command, nothing around them and no line end.
std::string ProtocolPayload(std::string_view key, std::string_view command);

// True when the command text can go to a gateway in one write as one command: it holds no line
// break or other control character that could end it early or smuggle in a second command.
bool ProtocolSafeCommand(std::string_view command);
