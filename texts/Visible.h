#pragma once
// Names from a gateway as the user sees them. A gateway may report a vehicle name holding control
// characters (one that answers in Latin-1 turns a typographic apostrophe or ™ into C1 controls);
// such a name is shown with a visible symbol in place of each control, never as invisible text.

#include <optional>
#include <string>
#include <string_view>

// The text with every control character replaced by a visible symbol: C0 controls by their
// control pictures (U+2400..U+241F), DEL by ␡, C1 controls (U+0080..U+009F) by the replacement
// character �, the line and paragraph separators by ␤, and the marks that turn or hide text
// (U+061C, U+200B, U+200E, U+200F, U+202A..U+202E, U+2060, U+2066..U+2069, U+FEFF) by �. Other
// text is kept as it is. A text with such a mark or with letters written right to left comes
// between a first-strong isolate and its pop (U+2068 … U+2069), so that put into a sentence it
// can never reorder the words around it.
std::string KitVisible(std::string_view text);

// A name or value taken from outside (a share code, a world file) with every character removed
// that could hide or disguise text: C0 controls, DEL, C1 controls, the line and paragraph
// separators, and the bidirectional marks, embeddings, overrides and isolates (U+061C, U+200E,
// U+200F, U+202A..U+202E, U+2066..U+2069), one of which lets a name pose as another.
std::string KitPlain(std::string_view text);

// The last five characters of an address, as the user tells gateways apart ("" for none).
std::string KitShortAddress(const std::optional<std::string>& address);
