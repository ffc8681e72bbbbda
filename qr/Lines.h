#pragma once
// A QR symbol held as bit lines, so that masks and penalties work on whole 64-bit words: every
// row and, transposed, every column is a line of three words in which bit c is the module at
// position c along the line, 1 for dark. Bits past the side stay 0.

#include "qr/Encoder.h"

#include <array>
#include <cstdint>

// 64-bit words per line: enough for the 177 modules of the largest symbol.
inline constexpr int QrLineWords = 3;

using QrLine = std::array<std::uint64_t, QrLineWords>;

struct QrLines {
    QrLine rows[QrMaxSide]; // rows[r], bit c: module (r, c)
    QrLine cols[QrMaxSide]; // cols[c], bit r: module (r, c)
};

inline bool QrBit(const QrLine& line, int index) {
    return (line[index >> 6] >> (index & 63)) & 1;
}

// Sets module (row, col) in both views.
inline void QrSet(QrLines& lines, int row, int col) {
    lines.rows[row][col >> 6] |= std::uint64_t{1} << (col & 63);
    lines.cols[col][row >> 6] |= std::uint64_t{1} << (row & 63);
}

// Sets module (row, col) in the row view only; QrTranspose makes the columns afterwards.
inline void QrSetRow(QrLines& lines, int row, int col) {
    lines.rows[row][col >> 6] |= std::uint64_t{1} << (col & 63);
}

// Makes the column view of the first `side` lines (21..QrMaxSide) from their rows, 64 x 64 bits
// at a time: far cheaper than setting every module twice once a symbol has thousands. Words of
// the rows past the side must be 0, and so are those of the columns.
void QrTranspose(QrLines& lines, int side);

// The line with bits 0..side-1 set.
inline QrLine QrSideMask(int side) {
    QrLine mask{};
    for (int w = 0; w < QrLineWords; ++w) {
        const int bits = side - 64 * w;
        mask[w] = bits >= 64 ? ~std::uint64_t{0} : bits > 0 ? (std::uint64_t{1} << bits) - 1 : 0;
    }
    return mask;
}
