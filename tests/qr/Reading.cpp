/*
 * Works out which modules of a QR symbol are fixed by its layout, and reads and writes the format
 * and version information in them. FunctionModules builds its map from the version alone, taking
 * only the alignment positions from the encoder's side. ReadFormat and WriteFormat share one table
 * of places and one BCH division, so what one writes the other accepts; ReadVersion uses the same
 * division with another generator.
 */
#include "Reading.h"

#include "qr/Encoder.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The remainder of `data` times x^degree divided by `generator` over GF(2).
int BchRemainder(int data, int degree, int generator) {
    int value = data << degree;
    // Each step clears the highest bit still set, until only bits below `degree` remain. For
    // version 7, 0x7000 ^ (0x1F25 << 2) = 0x0C94, which is already the remainder.
    for (int bit = 30; bit >= degree; --bit) {
        if ((value >> bit) & 1) value ^= generator << (bit - degree);
    }
    return value;
}

} // namespace

std::vector<bool> FunctionModules(int version) {
    const int side = 17 + 4 * version;
    std::vector<bool> function(static_cast<std::size_t>(side) * side, false);
    const auto mark = [&](int row, int col) {
        if (row >= 0 && row < side && col >= 0 && col < side) function[row * side + col] = true;
    };
    // Finder patterns with separators: 8 x 8 in three corners.
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            mark(i, j);
            mark(i, side - 1 - j);
            mark(side - 1 - i, j);
        }
    }
    int positions[7];
    const int count = alignmentPositions(version, positions);
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            const int row = positions[i], col = positions[j];
            // The test looks only at the centre. It drops (6, 6), (6, last) and (last, 6), which
            // lie inside the finders marked above.
            if (function[row * side + col]) continue; // a finder is there
            for (int dr = -2; dr <= 2; ++dr) {
                for (int dc = -2; dc <= 2; ++dc)
                    mark(row + dr, col + dc);
            }
        }
    }
    // Timing has to come after alignment: centres such as (6, 22) in version 7 lie on row 6 and
    // would otherwise be taken for finder modules and skipped.
    for (int i = 0; i < side; ++i) {
        mark(6, i);
        mark(i, 6);
    }
    // Format areas and the dark module.
    for (int i = 0; i < 9; ++i) {
        mark(8, i);
        mark(i, 8);
    }
    // At i = 7 the second mark is (side - 8, 8), the dark module.
    for (int i = 0; i < 8; ++i) {
        mark(8, side - 1 - i);
        mark(side - 1 - i, 8);
    }
    // Two blocks of 6 x 3, mirror images of each other, next to the separators of the top right
    // and bottom left finders.
    if (version >= 7) {
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 3; ++j) {
                mark(i, side - 11 + j);
                mark(side - 11 + j, i);
            }
        }
    }
    return function;
}

namespace {

// (row, col) of format bits 14 down to 0 in the first and the second copy.
struct FormatPlaces {
    // Column 6 and row 6 are left out because the timing patterns run there.
    int first[15][2] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                        {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};
    int second[15][2];

    explicit FormatPlaces(int side) {
        // Seven bits run up from the bottom edge and stop just below the dark module; the other
        // eight run right to the edge, from column side - 8 to side - 1.
        for (int i = 0; i < 7; ++i)
            second[i][0] = side - 1 - i, second[i][1] = 8;
        for (int i = 7; i < 15; ++i)
            second[i][0] = 8, second[i][1] = side - 15 + i;
    }
};

const int LevelIndicators[4] = {1, 0, 3, 2}; // by level index; indicator 01 is L, 00 M, 11 Q, 10 H

} // namespace

FormatInfo ReadFormat(const std::uint8_t* matrix, int side) {
    const FormatPlaces places(side);
    int copies[2] = {0, 0};
    for (int i = 0; i < 15; ++i) {
        copies[0] = copies[0] << 1 | matrix[places.first[i][0] * side + places.first[i][1]];
        copies[1] = copies[1] << 1 | matrix[places.second[i][0] * side + places.second[i][1]];
    }
    FormatInfo info;
    // The XOR undoes the fixed format mask. What remains is five data bits, two for the level and
    // three for the mask, above ten check bits.
    const int bits = copies[0] ^ 0x5412;
    const int data = bits >> 10;
    if (copies[0] != copies[1] || BchRemainder(data, 10, 0x537) != (bits & 0x3FF)) return info;
    info.valid = true;
    // Two bits give 0 to 3 and all four are in the table, so the search always succeeds; indicator
    // 0 is found at index 1, level M.
    info.level = static_cast<int>(std::find(LevelIndicators, LevelIndicators + 4, data >> 3) -
                                  LevelIndicators);
    info.mask = data & 7;
    return info;
}

void WriteFormat(std::uint8_t* matrix, int side, int level, int mask) {
    const FormatPlaces places(side);
    const int data = LevelIndicators[level] << 3 | mask;
    // Level M with mask 0 has data 0 and remainder 0, so the modules hold 0x5412 itself. `level`
    // must be 0 to 3 and `mask` 0 to 7.
    const int bits = (data << 10 | BchRemainder(data, 10, 0x537)) ^ 0x5412;
    for (int i = 0; i < 15; ++i) {
        const std::uint8_t bit = (bits >> (14 - i)) & 1;
        matrix[places.first[i][0] * side + places.first[i][1]] = bit;
        matrix[places.second[i][0] * side + places.second[i][1]] = bit;
    }
}

int ReadVersion(const std::uint8_t* matrix, int side) {
    int copies[2] = {0, 0};
    for (int i = 17; i >= 0; --i) {
        // Bit 17 is at row 5, column side - 9, and bit 0 at row 0, column side - 11; the second
        // copy swaps row and column.
        const int row = i / 3, col = side - 11 + i % 3;
        copies[0] = copies[0] << 1 | matrix[row * side + col];
        copies[1] = copies[1] << 1 | matrix[col * side + row];
    }
    const int version = copies[0] >> 12;
    if (copies[0] != copies[1] || BchRemainder(version, 12, 0x1F25) != (copies[0] & 0xFFF)) {
        return -1;
    }
    return version;
}

// Masking is an XOR, so applying the same answer twice restores a module. Row and column must not
// be swapped: masks 1, 2 and 4 treat them differently.
bool MaskInverts(int mask, int i, int j) {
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
