#pragma once
// The penalty by which the encoder picks a mask, scored on bit lines a word at a time.

#include "qr/Lines.h"

// Penalty of the symbol of side `side` held in `symbol`, the sum of four rules over the whole
// matrix:
// - runs: in every row and column, a run of 5 or more modules of one colour adds its length - 2;
// - blocks: every 2 x 2 square of one colour adds 3, overlapping squares counted separately;
// - finder-like: in every row and column, every window of 11 modules wholly inside the symbol
//   that reads dark, light, dark, dark, dark, light, dark, light, light, light, light, or the
//   same reversed, adds 40;
// - balance: with D dark modules among N, 10 x (|20D - 10N| div N).
long QrPenalty(const QrLines& symbol, int side);
