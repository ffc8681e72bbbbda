#pragma once
// Keeping a view on show when its screen is rebuilt, as a table keeps a cell for a row of the same
// shape: a freshly built view with views of the same classes in the same places, laid out alike,
// hands its texts, colours, tints, states, sizes, names and actions to the view on show. Each view
// class says itself what it hands over (ui/Reusable.h). The view on show stays, with the
// keyboard's focus, its place for assistive technology and what it measured. Main thread only.

#include <QWidget>

// True when the fresh view has the shape of the shown one: the shown one then shows and does what
// the fresh one would, and the fresh one is left without actions, for the caller to free. False,
// both unchanged, when they differ in shape or either holds a view of a class that is not
// reusable (its state could not be handed over).
bool KitReuse(QWidget* shown, QWidget* fresh);
