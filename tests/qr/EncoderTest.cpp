/*
 * Holds QrEncode to the side, level and output bytes it owes for lengths around its limits and for
 * bad input. Each test encodes a text of chosen length into a buffer larger than the largest
 * symbol and checks the returned side, which is 0 on failure. The level and version are then read
 * from the drawn modules with ReadFormat and ReadVersion, not taken from the encoder.
 */
#include "qr/Encoder.h"

#include "Reading.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// A matrix buffer with room to spare, filled with a value the encoder never writes.
constexpr std::uint8_t Unwritten = 0xAA;
// The 64 bytes past the largest matrix reveal a write beyond side * side even for version 40.
constexpr std::size_t Room = QrMaxSide * QrMaxSide + 64;

// A text of `length` bytes; even an empty one has a buffer, unlike an empty vector.
std::string Text(long length) {
    std::string text(length, '\0');
    // 131 is odd, so 256 bytes in a row take 256 different values; the first three are 7, 138 and
    // 13.
    for (long i = 0; i < length; ++i)
        text[i] = static_cast<char>(i * 131 + 7);
    return text;
}

const std::uint8_t* Bytes(const std::string& text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

} // namespace

TEST(QrEncode, TakesLevelMThenLAndTheSmallestVersion) {
    struct Case {
        long length;
        int side;
        int level;
    };
    // Version 1 holds 14 bytes at M, so 15 move on to side 25. At M nothing holds more than 2331;
    // 2332 drop to L, where version 36 is enough (17 + 4 * 36 = 161).
    const Case cases[] = {
        {0, 21, QrLevelM},     {14, 21, QrLevelM},    {15, 25, QrLevelM},    {500, 85, QrLevelM},
        {2331, 177, QrLevelM}, {2332, 161, QrLevelL}, {2953, 177, QrLevelL},
    };
    std::vector<std::uint8_t> out(Room);
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        const std::string text = Text(c.length);
        ASSERT_EQ(QrEncode(Bytes(text), c.length, out.data()), c.side);
        const FormatInfo format = ReadFormat(out.data(), c.side);
        EXPECT_TRUE(format.valid);
        EXPECT_EQ(format.level, c.level);
    }
}

TEST(QrEncode, GivesZeroAndLeavesTheOutputUntouchedOnBadInput) {
    const std::string text = Text(2954);
    struct Case {
        const char* what;
        const std::uint8_t* bytes;
        long length;
    };
    // The text has 2954 bytes, one more than version 40 holds at L. With 1L << 40 the length must
    // be refused before the bytes are read, as the buffer ends long before it.
    const Case cases[] = {
        {"no bytes", nullptr, 0},
        {"no bytes with a length", nullptr, 10},
        {"negative length", Bytes(text), -1},
        {"most negative length", Bytes(text), std::numeric_limits<long>::min()},
        {"too long for any version", Bytes(text), 2954},
        {"far too long", Bytes(text), 1L << 40},
    };
    std::vector<std::uint8_t> out(Room, Unwritten);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QrEncode(c.bytes, c.length, out.data()), 0);
        EXPECT_EQ(out, std::vector<std::uint8_t>(Room, Unwritten));
    }
    EXPECT_EQ(QrEncode(Bytes(text), 10, nullptr), 0);
}

TEST(QrEncode, FillsEveryVersionAtLevelMAndWritesOnlyTheMatrix) {
    for (int version = 1; version <= 40; ++version) {
        const int side = 17 + 4 * version;
        // The fullest text of this version and, when there is one, the shortest.
        const long lengths[] = {QrCapacity(version, QrLevelM),
                                QrCapacity(version - 1, QrLevelM) + 1};
        for (const long length : lengths) {
            SCOPED_TRACE("version " + std::to_string(version) + " length " +
                         std::to_string(length));
            const std::string text = Text(length);
            std::vector<std::uint8_t> out(Room, Unwritten);
            ASSERT_EQ(QrEncode(Bytes(text), length, out.data()), side);
            const auto end = out.begin() + side * side;
            // A module the encoder skipped is still 0xAA, so this catches gaps as well as wrong
            // values.
            EXPECT_TRUE(std::all_of(out.begin(), end, [](std::uint8_t m) { return m <= 1; }));
            EXPECT_TRUE(std::all_of(end, out.end(), [](std::uint8_t m) { return m == Unwritten; }));
            const FormatInfo format = ReadFormat(out.data(), side);
            EXPECT_TRUE(format.valid);
            EXPECT_EQ(format.level, QrLevelM);
            if (version >= 7) {
                EXPECT_EQ(ReadVersion(out.data(), side), version);
            }
            EXPECT_EQ(out[(side - 8) * side + 8], 1); // the dark module
        }
    }
}
