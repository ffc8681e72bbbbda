#pragma once
// Names from a gateway as the user sees them. A gateway may report a vehicle name holding control
// characters (one that answers in Latin-1 turns a typographic apostrophe or ™ into C1 controls);
// such a name is shown with a visible symbol in place of each control, never as invisible text.

#include <optional>
#include <string>
#include <string_view>

// The text with every control character replaced by a visible symbol: C0 controls by their
// control pictures (U+2400..U+241F), DEL by ␡, C1 controls (U+0080..U+009F) by the replacement
// character �, and the line and paragraph separators by ␤. Other text is kept as it is.
std::string KitVisible(std::string_view text);

// The last five characters of an address, as the user tells gateways apart ("" for none).
std::string KitShortAddress(const std::optional<std::string>& address);
