/*
 * Strips ASCII and Unicode white space from UTF-8 text and splits text into trimmed lines. Both
 * functions return views into the caller's storage and copy no characters, so that storage must
 * outlive the results.
 */
#include "texts/Trim.h"

#include <array>

namespace {

// The UTF-8 forms of the non-ASCII white space and line-end characters.
constexpr std::array<std::string_view, 19> WideSpaces = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
    "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A",
    "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

bool IsAsciiSpace(char c) {
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Length of the white space character that starts (or, with `atEnd`, ends) the text; 0 if none.
std::size_t SpaceLength(std::string_view text, bool atEnd) {
    if (text.empty()) return 0;
    if (IsAsciiSpace(atEnd ? text.back() : text.front())) return 1;
    auto matches = [&](std::string_view space) {
        return atEnd ? text.ends_with(space) : text.starts_with(space);
    };
    for (std::string_view space : WideSpaces) {
        // A match is two or three bytes long, and the whole character must be removed at once to
        // keep the UTF-8 intact.
        if (matches(space)) return space.size();
    }
    return 0;
}

} // namespace

std::string_view KitTrim(std::string_view text) {
    // An empty text gives length 0, which ends both loops even when everything was white space.
    while (std::size_t n = SpaceLength(text, false))
        text.remove_prefix(n);
    while (std::size_t n = SpaceLength(text, true))
        text.remove_suffix(n);
    return text;
}

std::vector<std::string_view> KitTrimmedLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (true) {
        const std::size_t end = text.find('\n');
        // Without a further LF, `end` is npos and substr takes the whole rest, so the last line
        // needs no LF.
        const std::string_view line = KitTrim(text.substr(0, end));
        if (!line.empty()) lines.push_back(line);
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 1);
    }
}
