#pragma once
// Keeping a view on show when its screen is rebuilt, as a table keeps a cell for a row of the same
// shape: a freshly built view with the same views in the same places, laid out alike, hands its
// texts, colours, tints, states, sizes, names and actions to the view on show. The view on show
// stays, with the keyboard's focus, its place for assistive technology and what it measured.
// Main thread only.

#include <QWidget>

// Set to true on a view of a class of its own that draws from nothing but its size (a hairline),
// so that a view holding it can be kept.
inline constexpr const char* KitPlainView = "kitPlainView";

// True when the fresh view has the shape of the shown one: the shown one then shows and does what
// the fresh one would, and the fresh one is left without actions, for the caller to free. False,
// both unchanged, when they differ in shape or either holds a view of a class not known here
// (its state could not be handed over).
bool KitReuse(QWidget* shown, QWidget* fresh);
