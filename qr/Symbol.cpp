#include "qr/Symbol.h"

#include "qr/Codewords.h"
#include "qr/Encoder.h"
#include "qr/Penalty.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

// ---- Masks ----

// Mask condition `mask` (0..7) at row i, column j: true where the module is inverted.
constexpr bool MaskInverts(int mask, int i, int j) {
    switch (mask) {
    case 0:
        return (i + j) % 2 == 0;
    case 1:
        return i % 2 == 0;
    case 2:
        return j % 3 == 0;
    case 3:
        return (i + j) % 3 == 0;
    case 4:
        return (i / 2 + j / 3) % 2 == 0;
    case 5:
        return i * j % 2 + i * j % 3 == 0;
    case 6:
        return (i * j % 2 + i * j % 3) % 2 == 0;
    default:
        return ((i + j) % 2 + i * j % 3) % 2 == 0;
    }
}

// Every mask repeats after 12 rows and after 12 columns, so twelve lines per mask and view give
// the mask of every row and every column.
constexpr int MaskPeriod = 12;

struct MaskLines {
    QrLine rows[8][MaskPeriod]; // rows[m][i % 12], bit j: mask m inverts (i, j)
    QrLine cols[8][MaskPeriod]; // cols[m][j % 12], bit i: mask m inverts (i, j)
};

constexpr MaskLines MakeMaskLines() {
    MaskLines lines{};
    for (int m = 0; m < 8; ++m) {
        for (int a = 0; a < MaskPeriod; ++a) {
            for (int b = 0; b < 64 * QrLineWords; ++b) {
                const std::uint64_t bit = std::uint64_t{1} << (b & 63);
                if (MaskInverts(m, a, b)) lines.rows[m][a][b >> 6] |= bit;
                if (MaskInverts(m, b, a)) lines.cols[m][a][b >> 6] |= bit;
            }
        }
    }
    return lines;
}

constexpr MaskLines Masks = MakeMaskLines();

// ---- Scratch ----

// Everything one call needs, taken once and freed on return. It is not cleared as a whole: a
// small symbol uses a sliver of it, so each step clears or writes the lines it reads.
struct Scratch {
    std::uint8_t stream[QrMaxDataCodewords]; // the data codewords, before interleaving
    std::uint8_t codewords[QrMaxCodewords];
    // Function modules, as rows only: the function patterns lie symmetric about the diagonal, so
    // column c holds the same modules as row c.
    QrLines reserved;
    QrLine data[QrMaxSide]; // data modules, the ones a mask inverts: row k, and column k alike
    QrLines base;           // dark function modules and the data before masking
    QrLines symbol;         // the symbol under one mask, in the words its side needs
};

void ClearRows(QrLines& lines, int side) {
    for (int k = 0; k < side; ++k)
        lines.rows[k] = {};
}

// ---- Function patterns ----

// Draws the function patterns into the rows of `reserved` and `base`.
void FunctionPatterns(Scratch& s, int version, int side) {
    const auto module = [&s](int row, int col, bool dark) {
        QrSetRow(s.reserved, row, col);
        if (dark) QrSetRow(s.base, row, col);
    };

    // Timing patterns. Where they cross a finder or an alignment pattern, both agree.
    for (int i = 0; i < side; ++i) {
        module(6, i, i % 2 == 0);
        module(i, 6, i % 2 == 0);
    }

    // Finder patterns with their separators, clipped at the edges.
    const int centres[3][2] = {{3, 3}, {3, side - 4}, {side - 4, 3}};
    for (const auto& centre : centres) {
        for (int dr = -4; dr <= 4; ++dr) {
            for (int dc = -4; dc <= 4; ++dc) {
                const int row = centre[0] + dr, col = centre[1] + dc;
                if (row < 0 || row >= side || col < 0 || col >= side) continue;
                const int ring = std::max(std::abs(dr), std::abs(dc));
                module(row, col, ring != 2 && ring != 4);
            }
        }
    }

    // Alignment patterns, except where they would meet a finder pattern.
    int positions[7];
    const int count = alignmentPositions(version, positions);
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            if ((i == 0 && j == 0) || (i == 0 && j == count - 1) || (i == count - 1 && j == 0)) {
                continue;
            }
            for (int dr = -2; dr <= 2; ++dr) {
                for (int dc = -2; dc <= 2; ++dc) {
                    module(positions[i] + dr, positions[j] + dc,
                           std::max(std::abs(dr), std::abs(dc)) != 1);
                }
            }
        }
    }

    // Format information areas, light until a mask is chosen, and the dark module.
    for (int i = 0; i <= 8; ++i) {
        module(8, i, false);
        module(i, 8, false);
    }
    for (int i = 0; i < 8; ++i) {
        module(8, side - 1 - i, false);
        module(side - 1 - i, 8, false);
    }
    module(side - 8, 8, true);

    // Version information: the version and its BCH remainder, two copies.
    if (version >= 7) {
        int remainder = version;
        for (int i = 0; i < 12; ++i)
            remainder = (remainder << 1) ^ ((remainder >> 11) * 0x1F25);
        const long bits = long{version} << 12 | remainder;
        for (int i = 0; i < 18; ++i) {
            const bool dark = (bits >> i) & 1;
            module(i / 3, side - 11 + i % 3, dark);
            module(side - 11 + i % 3, i / 3, dark);
        }
    }
}

// The 15 format bits of a level and mask, with their BCH remainder, XOR 0x5412.
int FormatBits(int level, int mask) {
    const int data = LEVEL_BITS[level] << 3 | mask;
    int remainder = data;
    for (int i = 0; i < 10; ++i)
        remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
    return (data << 10 | remainder) ^ 0x5412;
}

// Sets the dark modules of both copies of the format information; bit 0 is the lowest.
void DrawFormat(QrLines& symbol, int side, int bits) {
    for (int i = 0; i < 15; ++i) {
        if (!((bits >> i) & 1)) continue;
        // First copy, around the top-left finder.
        if (i < 6)
            QrSet(symbol, i, 8);
        else if (i < 8)
            QrSet(symbol, i + 1, 8);
        else if (i == 8)
            QrSet(symbol, 8, 7);
        else
            QrSet(symbol, 8, 14 - i);
        // Second copy, split between the other two finders.
        if (i < 8)
            QrSet(symbol, 8, side - 1 - i);
        else
            QrSet(symbol, side - 15 + i, 8);
    }
}

// ---- Data ----

// Places the codewords, most significant bit first, in the zigzag: column pairs from the right,
// up and down in turn, skipping function modules and the column of the vertical timing pattern.
// Modules left after the last codeword stay light. Draws into the rows of `base`.
void PlaceData(Scratch& s, int side, int count) {
    // The codewords' bits in order, then light ones
    const std::uint8_t* next = s.codewords;
    const std::uint8_t* const end = s.codewords + count;
    unsigned byte = 0;
    int left = 0; // bits of `byte` not yet placed
    const auto dark = [&] {
        if (left == 0) {
            if (next == end) return false;
            byte = *next++;
            left = 8;
        }
        return ((byte >> --left) & 1) != 0;
    };

    for (int right = side - 1; right >= 1; right -= 2) {
        if (right == 6) right = 5;
        const bool upward = ((right + 1) & 2) == 0;
        for (int step = 0; step < side; ++step) {
            const int row = upward ? side - 1 - step : step;
            const QrLine& reserved = s.reserved.rows[row];
            if (!QrBit(reserved, right) && dark()) QrSetRow(s.base, row, right);
            if (!QrBit(reserved, right - 1) && dark()) QrSetRow(s.base, row, right - 1);
        }
    }
}

// The data modules: every module of the symbol that no function pattern holds.
void DataModules(Scratch& s, int side) {
    const QrLine inside = QrSideMask(side);
    for (int k = 0; k < side; ++k) {
        for (int w = 0; w < QrLineWords; ++w)
            s.data[k][w] = ~s.reserved.rows[k][w] & inside[w];
    }
}

// The symbol under `mask`: the data modules inverted where the mask says, and its format bits.
// Only the words the side needs are written; the penalty reads no others.
void ApplyMask(const Scratch& s, int side, int level, int mask, QrLines& symbol) {
    const int words = (side + 63) / 64;
    for (int k = 0, phase = 0; k < side; ++k, phase = phase + 1 == MaskPeriod ? 0 : phase + 1) {
        const QrLine& rowMask = Masks.rows[mask][phase];
        const QrLine& colMask = Masks.cols[mask][phase];
        for (int w = 0; w < words; ++w) {
            symbol.rows[k][w] = s.base.rows[k][w] ^ (rowMask[w] & s.data[k][w]);
            symbol.cols[k][w] = s.base.cols[k][w] ^ (colMask[w] & s.data[k][w]);
        }
    }
    DrawFormat(symbol, side, FormatBits(level, mask));
}

} // namespace

int QrSymbol(const std::uint8_t* bytes, int length, int version, int level, std::uint8_t* out) {
    assert(version >= 1 && version <= 40 && level >= 0 && level <= 3);
    const std::unique_ptr<Scratch> scratch(new (std::nothrow) Scratch);
    if (!scratch) return 0;
    Scratch& s = *scratch;
    const int side = 17 + 4 * version;

    // Codewords, function patterns and the unmasked data, once for all masks: drawn as rows,
    // then turned into columns in one go.
    const int count = QrCodewords(bytes, length, version, level, s.stream, s.codewords);
    ClearRows(s.reserved, side);
    ClearRows(s.base, side);
    FunctionPatterns(s, version, side);
    PlaceData(s, side, count);
    QrTranspose(s.base, side);
    DataModules(s, side);

    // Score every mask; a later one wins only with a strictly lower penalty.
    int best = 0;
    long bestPenalty = 0;
    for (int mask = 0; mask < 8; ++mask) {
        ApplyMask(s, side, level, mask, s.symbol);
        const long penalty = QrPenalty(s.symbol, side);
        if (mask == 0 || penalty < bestPenalty) {
            best = mask;
            bestPenalty = penalty;
        }
    }

    ApplyMask(s, side, level, best, s.symbol);
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col)
            out[row * side + col] = QrBit(s.symbol.rows[row], col);
    }
    return side;
}
