#pragma once
// The fixed numbers of QR Code Model 2: error-correction characteristics per version and level,
// the format information's level indicators, and the arithmetic of GF(256). Everything here is
// computed or written at compile time, so no call ever fills shared state.

#include <array>
#include <cstdint>

// ---- Error-correction levels ----

// Level index as the tables use it. Only M and L are ever chosen by the encoder.
inline constexpr int QrLevelL = 0;
inline constexpr int QrLevelM = 1;
inline constexpr int QrLevelQ = 2;
inline constexpr int QrLevelH = 3;

// The two-bit level indicator of the format information, by level index.
inline constexpr std::uint8_t LEVEL_BITS[4] = {1, 0, 3, 2};

// ---- Error-correction characteristics, by level index and version - 1 ----

// Error-correction codewords in each block.
// clang-format off
inline constexpr std::uint8_t ECC_PER_BLOCK[4][40] = {
    //  1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18  19  20
    // 21  22  23  24  25  26  27  28  29  30  31  32  33  34  35  36  37  38  39  40
    {  7, 10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
      28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}, // L
    { 10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
      26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28}, // M
    { 13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
      28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}, // Q
    { 17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
      30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}, // H
};
// clang-format on

// Number of error-correction blocks.
// clang-format off
inline constexpr std::uint8_t BLOCKS[4][40] = {
    //  1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18  19  20
    // 21  22  23  24  25  26  27  28  29  30  31  32  33  34  35  36  37  38  39  40
    {  1,  1,  1,  1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,  6,  6,  6,  6,  7,  8,
       8,  9,  9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25}, // L
    {  1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9, 10, 10, 11, 13, 14, 16,
      17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49}, // M
    {  1,  1,  2,  2,  4,  4,  6,  6,  8,  8,  8, 10, 12, 16, 12, 17, 16, 18, 21, 20,
      23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68}, // Q
    {  1,  1,  2,  4,  4,  4,  5,  6,  8,  8, 11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
      25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81}, // H
};
// clang-format on

// ---- GF(256) with the field polynomial x^8 + x^4 + x^3 + x^2 + 1 and primitive element 2 ----

// EXP[i] = 2^i for i = 0..254, repeated from 255 on, so EXP[LOG[a] + LOG[b]] is a * b for any
// nonzero a and b without reducing the exponent.
inline constexpr std::array<std::uint8_t, 512> EXP = [] {
    std::array<std::uint8_t, 512> table{};
    unsigned value = 1;
    for (int i = 0; i < 255; ++i) {
        table[i] = static_cast<std::uint8_t>(value);
        value <<= 1;
        if (value & 0x100) value ^= 0x11D;
    }
    for (int k = 0; k <= 256; ++k)
        table[255 + k] = table[k];
    return table;
}();

// LOG[2^i] = i for i = 0..254. LOG[0] is never used (and left 0).
inline constexpr std::array<std::uint8_t, 256> LOG = [] {
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 255; ++i)
        table[EXP[i]] = static_cast<std::uint8_t>(i);
    return table;
}();
