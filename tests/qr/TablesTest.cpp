/*
 * Checks the encoder's constant tables against values worked out another way or listed by hand.
 * The field tables are compared with a slow multiplication, the block tables with the modules
 * FunctionModules leaves free, and capacities and alignment positions with known entries. Versions
 * and levels out of range must give 0 or no positions.
 */
#include "Reading.h"
#include "qr/Encoder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// a * b in GF(256) the long way: carry-less multiplication reduced by 0x11D.
int SlowProduct(int a, int b) {
    int product = 0;
    // Takes the bits of b from the top, doubling the product before each and reducing it as soon
    // as it passes 8 bits. For 2 * 0x80 the 2 is doubled seven times to 0x100, which reduces to
    // 0x1D.
    for (int bit = 7; bit >= 0; --bit) {
        product <<= 1;
        if (product & 0x100) product ^= 0x11D;
        if ((b >> bit) & 1) product ^= a;
    }
    return product;
}

} // namespace

TEST(QrField, LogAndExpMultiplyLikeTheField) {
    EXPECT_EQ(EXP[0], 1);
    // EXP repeats after 255 entries and is read here up to index 511. A sum of two logs is at most
    // 508, so it can index EXP without a modulo.
    for (int k = 0; k <= 256; ++k)
        EXPECT_EQ(EXP[255 + k], EXP[k]) << k;
    for (int i = 0; i < 255; ++i)
        EXPECT_EQ(LOG[EXP[i]], i) << i;
    // Starts at 1 because zero has no logarithm.
    for (int a = 1; a < 256; ++a) {
        for (int b = 1; b < 256; ++b) {
            ASSERT_EQ(EXP[LOG[a] + LOG[b]], SlowProduct(a, b)) << a << " * " << b;
        }
    }
}

TEST(QrTables, CodewordsFillEveryModuleNoFunctionPatternHolds) {
    for (int version = 1; version <= 40; ++version) {
        const std::vector<bool> function = FunctionModules(version);
        const long free = std::count(function.begin(), function.end(), false);
        for (int level = 0; level < 4; ++level) {
            SCOPED_TRACE("version " + std::to_string(version) + " level " + std::to_string(level));
            const int blocks = BLOCKS[level][version - 1];
            const int ecc = ECC_PER_BLOCK[level][version - 1];
            const int total = dataCodewords(version, level) + blocks * ecc;
            // Version 1 has 21 * 21 = 441 modules, 233 of them in function patterns; the other 208
            // make 26 codewords at each level.
            EXPECT_EQ(total, free / 8);
            EXPECT_LT(free - 8 * total, 8); // remainder bits
            // Blocks of at least as many data codewords as a reader can repair.
            EXPECT_GE(total / blocks - ecc, ecc / 2);
        }
    }
}

TEST(QrTables, CapacitiesRunFromVersionOneToForty) {
    struct Case {
        int version, level, capacity;
    };
    const Case cases[] = {
        {1, QrLevelL, 17},    {1, QrLevelM, 14},    {1, QrLevelQ, 11},    {1, QrLevelH, 7},
        {40, QrLevelL, 2953}, {40, QrLevelM, 2331}, {40, QrLevelQ, 1663}, {40, QrLevelH, 1273},
        {2, QrLevelM, 26},    {17, QrLevelM, 504},  {36, QrLevelL, 2431}, {35, QrLevelL, 2303},
        {0, QrLevelM, 0},     {41, QrLevelM, 0},    {1, -1, 0},           {1, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version) + " level " + std::to_string(c.level));
        EXPECT_EQ(QrCapacity(c.version, c.level), c.capacity);
    }
    // Capacity has to grow strictly, or a version would never be the smallest that fits and the
    // encoder tests could not reach it with capacity(version - 1) + 1 bytes.
    for (int level = 0; level < 4; ++level) {
        for (int version = 2; version <= 40; ++version) {
            EXPECT_GT(QrCapacity(version, level), QrCapacity(version - 1, level));
        }
    }
    EXPECT_EQ(dataCodewords(0, QrLevelM), 0);
    EXPECT_EQ(dataCodewords(40, 4), 0);
}

TEST(QrTables, AlignmentPositionsMatchTheStandardTable) {
    struct Case {
        int version;
        std::vector<int> positions;
    };
    // The first position is 6 and the last side - 7, as 45 - 7 = 38 in version 7. Where the gaps
    // differ, the first is the smaller: 18 and then 26 in version 36.
    const Case cases[] = {
        {1, {}},
        {2, {6, 18}},
        {6, {6, 34}},
        {7, {6, 22, 38}},
        {14, {6, 26, 46, 66}},
        {15, {6, 26, 48, 70}},
        {17, {6, 30, 54, 78}},
        {32, {6, 34, 60, 86, 112, 138}},
        {36, {6, 24, 50, 76, 102, 128, 154}},
        {40, {6, 30, 58, 86, 114, 142, 170}},
        {0, {}},
        {41, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        int out[7] = {};
        const int count = alignmentPositions(c.version, out);
        EXPECT_EQ(std::vector<int>(out, out + count), c.positions);
    }
}
