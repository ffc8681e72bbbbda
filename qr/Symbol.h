#pragma once
// The symbol of a given version and level: codewords, function patterns, data placement and the
// choice of mask. QrEncode picks the version and level; tests reach every pair through here.

#include <cstdint>

// Builds the symbol of `length` bytes (0..QrCapacity(version, level)) in `version` (1..40) at
// `level` (0..3), with the lowest-penalty mask (ties to the lower number), and writes its QR
// matrix to `out`. Returns the side, or 0 when no scratch memory could be had (`out` untouched).
int QrSymbol(const std::uint8_t* bytes, int length, int version, int level, std::uint8_t* out);
