#pragma once
// The building blocks every page is made of: hero, headings, notes, chips, badges, tiles, pairs,
// cards of views or rows and prompts; with the app's shared
// symbol names, kind names and layout constants. Each block is built anew on every call.

#include "kit/Views.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// ---- Constants ----
inline constexpr int PartsMargin = 16;             // page margin at the leading and trailing sides
inline constexpr int PartsCard = 30;               // corner radius of a page's cards
inline constexpr int PartsCardPadding = 8;         // inset of a card holding tiles or photo squares
inline constexpr const char* PartsGateway = "cpu"; // the symbol of a gateway

// ---- Values and colours ----
// The app window's tint, or the system blue when it has none.
QColor PartsTint();
// "scooter" for the kind "scooter", "bicycle" for any other kind or none.
std::string PartsIcon(const std::optional<std::string>& kind);
// "e-scooter" for "scooter", "e-bike" otherwise, through KitText.
std::string PartsKindName(const std::optional<std::string>& kind);

// ---- Blocks ----
// The space after the stack's last view; nothing on an empty stack.
void PartsGap(UiStack* stack, double space);
// The view within margins of `top` and `bottom` and of 16 at the sides.
QWidget* Inset(QWidget* view, double top, double bottom);
// A section heading: bold, title 3, 28 above and 10 below.
QWidget* PartsHeading(const std::string& text);
// A small note: footnote, secondary, 8 above.
QWidget* PartsNote(const std::string& text);
// A coloured capsule with a bold text.
QWidget* PartsChip(const std::string& text, const QColor& colour);
// A circle of the size in the background colour with the symbol in the symbol colour.
QWidget* PartsBadge(const std::string& symbol, const QColor& background, const QColor& ink,
                    double size);
// A badge of 60 beside a large title and an optional subtitle.
QWidget* PartsHero(const std::string& symbol, const QColor& colour, const std::string& title,
                   const std::string& subtitle);
// A tappable tile: a badge over a bold title, on the tint when prominent, and under the title
// the notes, one small line each.
QWidget* PartsTile(const std::string& symbol, const std::string& title, bool prominent,
                   std::function<void()> action, const std::vector<std::string>& notes = {});
// The two views side by side, equally wide, filling the height.
QWidget* PartsPair(QWidget* first, QWidget* second);
// The views in a column with the spacing, on a card with the page's corner radius.
QWidget* PartsPanel(const std::vector<QWidget*>& views, double inset, double spacing);
// A card asking for one action: a title, an optional text and an optional control 18 below.
QWidget* PartsPrompt(const std::string& title, const std::optional<std::string>& text,
                     QWidget* control);
// The views one under the other on a card, with hairlines between them.
QWidget* PartsRows(const std::vector<QWidget*>& views);
