#pragma once
// Where a QR symbol goes in a view: whole-pixel modules, room for a quiet zone of four modules on
// every side, the symbol centred and starting on a whole pixel.

// A symbol's place in pixels of the view.
struct QrPlacement {
    int module = 0; // pixels a module, at least 1 (0 only for a side below 1)
    int x = 0;      // the symbol's left edge (negative when the view is too small for it)
    int y = 0;      // the symbol's top edge
};

// The placement of a symbol of `side` modules in a view of `width` x `height` points at `scale`
// pixels a point (a scale below 1, or not a number, counts as 1; a size that is not a number as
// 0).
QrPlacement QrLayout(double width, double height, double scale, int side);
