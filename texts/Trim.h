#pragma once

#include <string_view>
#include <vector>

// The text without white space and line ends at either end: ASCII white space and the Unicode
// space and line separator characters, in UTF-8 (so CR LF line ends read the same as LF).
std::string_view KitTrim(std::string_view text);

// The lines of a text split at every LF, each trimmed as by KitTrim, the empty ones left out.
std::vector<std::string_view> KitTrimmedLines(std::string_view text);
