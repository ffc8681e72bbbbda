#include "qr/Lines.h"

namespace {

// Transposes a 64 x 64 bit block in place (bit c of a[r] trades with bit r of a[c]) by swapping
// its off-diagonal halves, then the quarters within them, down to single bits.
void Transpose64(std::uint64_t a[64]) {
    std::uint64_t mask = 0x00000000FFFFFFFF;
    for (int j = 32; j != 0; j >>= 1, mask ^= mask << j) {
        for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const std::uint64_t t = ((a[k] >> j) ^ a[k | j]) & mask;
            a[k | j] ^= t;
            a[k] ^= t << j;
        }
    }
}

} // namespace

void QrTranspose(QrLines& lines, int side) {
    const int words = (side + 63) / 64;
    for (int rowBlock = 0; rowBlock < words; ++rowBlock) {
        for (int colBlock = 0; colBlock < words; ++colBlock) {
            std::uint64_t block[64];
            for (int t = 0; t < 64; ++t) {
                const int row = 64 * rowBlock + t;
                block[t] = row < side ? lines.rows[row][colBlock] : 0;
            }
            Transpose64(block);
            for (int t = 0; t < 64 && 64 * colBlock + t < side; ++t)
                lines.cols[64 * colBlock + t][rowBlock] = block[t];
        }
    }
    for (int col = 0; col < side; ++col) {
        for (int w = words; w < QrLineWords; ++w)
            lines.cols[col][w] = 0;
    }
}
