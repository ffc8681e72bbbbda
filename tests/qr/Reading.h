#pragma once
// Reading a QR matrix back the way a reader does, written from the symbol's layout and not from
// the encoder's code: which modules are function modules, the format and the version information.

#include <cstdint>
#include <vector>

// True for every module (row * side + col) of a symbol of `version` that a function pattern
// holds: finders with separators, timing, alignment, format and version areas, the dark module.
std::vector<bool> FunctionModules(int version);

// The two copies of the format information, unmasked and checked.
struct FormatInfo {
    bool valid = false; // both copies equal and their BCH remainder right
    int level = -1;     // level index: 0 L, 1 M, 2 Q, 3 H
    int mask = -1;
};
FormatInfo ReadFormat(const std::uint8_t* matrix, int side);

// Writes both copies of the format information of `level` and `mask`.
void WriteFormat(std::uint8_t* matrix, int side, int level, int mask);

// The version both copies of the version information name, or -1 when they disagree or fail
// their check. Only for versions 7 and up.
int ReadVersion(const std::uint8_t* matrix, int side);

// Whether mask `mask` inverts the module at row i, column j.
bool MaskInverts(int mask, int i, int j);
