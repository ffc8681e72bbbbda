#pragma once
// The app's own QR Code Model 2 encoder. It writes a text of bytes as one byte-mode segment
// without ECI, at level M, or at level L when the text fits no version at M, in the smallest
// version that holds it, with the lowest-penalty mask of the eight. The QR matrix it writes is
// side x side bytes, row by row from the top, 1 for a dark module and 0 for a light one, without
// quiet zone: the drawing adds that.

#include "qr/Tables.h"

#include <cstdint>

// ---- Encoding ----

// The side of the largest symbol (version 40); the caller's matrix holds this squared.
inline constexpr int QrMaxSide = 177;

// Encodes `length` bytes and writes the QR matrix into `out` (room for QrMaxSide squared bytes).
// Returns side (21..177), or 0 when nothing was encoded: no bytes or no output given, a negative
// length, a text longer than 2953 bytes, or no scratch memory. `out` is then left untouched.
int QrEncode(const std::uint8_t* bytes, long length, std::uint8_t* out);

// ---- Sizes ----

// Bytes a byte-mode segment can hold in `version` (1..40) at level index `level` (0..3): from 14
// (version 1) to 2331 (version 40) at M, from 17 to 2953 at L. 0 for a version or level out of
// range.
int QrCapacity(int version, int level);

// Data codewords of `version` at `level`: the raw data modules / 8 less the error-correction
// codewords. 0 for a version or level out of range.
int dataCodewords(int version, int level);

// Writes the centre coordinates of the alignment patterns of `version` (the same list for rows
// and columns) into `out` and returns how many there are: 0 for version 1 (or out of range),
// else version / 7 + 2, at most 7.
int alignmentPositions(int version, int out[7]);
