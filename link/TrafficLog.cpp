#include "link/TrafficLog.h"

#include "fleet/Reads.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

constexpr std::size_t ShortestKey = 6;
// What stands for a key, whatever its length: six dots, so the log tells neither the digits nor
// how many there are.
constexpr std::string_view Mark = "••••••";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Every run of ShortestKey or more ASCII digits becomes the mark.
std::string MaskDigitRuns(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsDigit(text[i])) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        const std::size_t length = end - i;
        out += length >= ShortestKey ? std::string(Mark) : std::string(text.substr(i, length));
        i = end;
    }
    return out;
}

std::int64_t PhoneMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

std::string TrafficMaskWritten(std::string_view payload) {
    const std::size_t colon = payload.find(':');
    if (colon == std::string_view::npos) return MaskDigitRuns(payload);
    std::string out = std::string(Mark) + ":";
    std::string_view command = payload.substr(colon + 1);
    // The new key of a key change, whatever its form: a refused one must not show either.
    constexpr std::string_view SetKey = "set_key ";
    if (command.starts_with(SetKey)) return out + std::string(SetKey) + std::string(Mark);
    return out + MaskDigitRuns(command);
}

std::string TrafficMaskRead(std::string_view line) {
    return MaskDigitRuns(line);
}

std::string TrafficLine::line() const {
    const std::time_t seconds = static_cast<std::time_t>(at / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char time[32];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(at % 1000));
    const char* arrow = direction == TrafficDirection::Sent       ? " → "
                        : direction == TrafficDirection::Received ? " ← "
                                                                  : " · ";
    return std::string(time) + arrow + text;
}

void TrafficLog::wrote(const std::string& address, std::string_view payload) {
    keep(address, TrafficDirection::Sent, TrafficMaskWritten(payload));
}

void TrafficLog::read(const std::string& address, std::string_view answer) {
    // One answer may be a list over several lines; each is a line of the log.
    std::size_t start = 0;
    while (start <= answer.size()) {
        std::size_t end = answer.find('\n', start);
        if (end == std::string_view::npos) end = answer.size();
        std::string_view line = answer.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty()) keep(address, TrafficDirection::Received, TrafficMaskRead(line));
        start = end + 1;
    }
}

void TrafficLog::note(const std::string& address, std::string text) {
    keep(address, TrafficDirection::Note, std::move(text));
}

void TrafficLog::keep(const std::string& address, TrafficDirection direction, std::string text) {
    Bytes += text.size();
    Lines.push_back({Clock ? Clock() : PhoneMilliseconds(), direction, address, std::move(text)});
    // The oldest go first, past either bound; the newest line always stays.
    while (Lines.size() > 1 && (Lines.size() > Capacity || Bytes > CapacityBytes)) {
        Bytes -= Lines.front().text.size();
        Lines.pop_front();
    }
}

void TrafficLog::clear() {
    Lines.clear();
    Bytes = 0;
}

std::string TrafficLog::text(const std::string& address) {
    std::string out;
    for (const TrafficLine& line : Lines) {
        if (!address.empty() && !FleetSameIgnoringCase(line.address, address)) continue;
        out += line.line();
        out += '\n';
    }
    return out;
}

void TrafficLog::setClock(std::function<std::int64_t()> clock) {
    Clock = std::move(clock);
}

void TrafficLog::reset() {
    clear();
    Clock = nullptr;
}
