#pragma once
// The codewords of a symbol: the bit stream of one byte-mode segment, its Reed-Solomon error
// correction, and the interleaving of both across the blocks.

#include <cstdint>

// Most codewords of any symbol (version 40), and most data codewords (version 40 at level L).
inline constexpr int QrMaxCodewords = 3706;
inline constexpr int QrMaxDataCodewords = 2956;

// Writes the interleaved codewords of `length` bytes in `version` (1..40) at `level` (0..3) into
// `out` (room for QrMaxCodewords) and returns how many there are. The caller has checked that
// the text fits (length <= QrCapacity) and gives `data`, room for QrMaxDataCodewords, as scratch.
int QrCodewords(const std::uint8_t* bytes, int length, int version, int level, std::uint8_t* data,
                std::uint8_t* out);
