#pragma once
// The connection's traffic log: every line written to a gateway and every line read from it,
// with its time to the millisecond and its direction, in a ring of the last 2,000 lines and at most
// 256 KB of text, and the connection's notes about lines it did not take. Keys
// never reach it: each line is masked before it is kept. It lives in memory only and is never
// written to disk; the user may copy its (masked) text.
//
// Main queue only, like the connection that feeds it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

enum class TrafficDirection { Sent, Received, Note };

struct TrafficLine {
    std::int64_t at; // milliseconds since the Unix epoch
    TrafficDirection direction;
    std::string address; // the gateway the connection spoke to; empty when none was known
    std::string text;    // masked

    // "14:05:09.042 → ••••••:relay_status", the time in the phone's local time; a note reads
    // "14:05:09.042 · " and its text.
    std::string line() const;
};

class TrafficLog {
public:
    static constexpr std::size_t Capacity = 2000;
    static constexpr std::size_t CapacityBytes = 256 * 1024;

    // A payload written to the gateway at `address`.
    static void wrote(const std::string& address, std::string_view payload);
    // An answer read from the gateway at `address`: one line for each of its non-empty lines.
    static void read(const std::string& address, std::string_view answer);

    // A note of the connection's own about the gateway at `address`, in the app's words.
    static void note(const std::string& address, std::string text);

    // Oldest first.
    static const std::deque<TrafficLine>& lines() { return Lines; }
    // The lines for one gateway (compared without regard to case), one per text line, oldest
    // first; every gateway's when the address is empty.
    static std::string text(const std::string& address);
    static void clear();

    // Test only: the clock (milliseconds since the Unix epoch); an empty function restores the
    // phone's.
    static void setClock(std::function<std::int64_t()> clock);
    // Test only: no lines, the phone's clock.
    static void reset();

private:
    static void keep(const std::string& address, TrafficDirection direction, std::string text);

    static inline std::deque<TrafficLine> Lines;
    static inline std::size_t Bytes = 0; // the texts' bytes in Lines
    static inline std::function<std::int64_t()> Clock;
};

// A written payload with its key shown masked: the key before the first colon, the key argument
// of "set_key", and any other run of six or more digits (a key is six to ten digits) become the
// same six dots, whatever their length. "907381:lock" and "0123456789:lock" read "••••••:lock".
std::string TrafficMaskWritten(std::string_view payload);
// A read line with every run of six or more digits masked the same way.
std::string TrafficMaskRead(std::string_view line);
