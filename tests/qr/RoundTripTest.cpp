// Every symbol is drawn as the code view draws it and read back by two independent readers.
#include "Decoders.h"
#include "Reading.h"
#include "qr/Encoder.h"
#include "qr/Symbol.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Indexed by level index, the order FormatInfo::level uses, and not by the indicator bits stored
// in the symbol.
const char* const LevelNames[4] = {"L", "M", "Q", "H"};

std::string RandomBytes(std::mt19937& random, int length) {
    std::string bytes(length, '\0');
    for (char& byte : bytes) {
        // Zero bytes are drawn too, so a reader that stopped at the first one would fail the
        // comparison.
        byte = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    }
    return bytes;
}

// UTF-8 text of about `length` bytes: ASCII, accented letters, CJK and emoji.
std::string RandomUtf8(std::mt19937& random, int length) {
    // The ranges are U+0020 to U+007E, U+00C0 to U+00FF, 2000 characters from U+4E00, and U+1F600
    // to U+1F64F, which take one, two, three and four bytes.
    const char32_t starts[] = {U' ', U'\u00C0', U'\u4E00', U'\U0001F600'};
    const char32_t spans[] = {95, 64, 2000, 80};
    std::string text;
    // The last character may start at length - 1 and take four bytes, so the text can end up to
    // three bytes past `length`.
    while (static_cast<int>(text.size()) < length) {
        const int kind = std::uniform_int_distribution<int>(0, 3)(random);
        const char32_t c =
            starts[kind] + std::uniform_int_distribution<char32_t>(0, spans[kind] - 1)(random);
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            // The shift binds tighter than the OR: U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 =
            // A9.
            text += static_cast<char>(0xC0 | c >> 6);
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xE0 | c >> 12);
            text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // U+1F600 becomes F0 9F 98 80.
            text += static_cast<char>(0xF0 | c >> 18);
            text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

// Both readers find the symbol and give back exactly `bytes`; ZXing names `level`.
void ExpectReadBack(const std::vector<std::uint8_t>& matrix, int side, const std::string& bytes,
                    int level) {
    const GreyImage image = RenderQr(matrix.data(), side, 3);
    const Decoded zxing = DecodeWithZXing(image);
    // A failure here does not stop the function, so one run shows whether one reader or both
    // reject the symbol.
    EXPECT_TRUE(zxing.found) << "ZXing found no code";
    EXPECT_EQ(zxing.bytes, bytes) << "ZXing";
    EXPECT_EQ(zxing.level, LevelNames[level]);
    EXPECT_FALSE(zxing.eci);
    const Decoded zbar = DecodeWithZbar(image);
    EXPECT_TRUE(zbar.found) << "zbar found no code";
    EXPECT_EQ(zbar.bytes, bytes) << "zbar";
}

// Encodes `bytes` and reads them back; checks the side and level when given.
void ExpectRoundTrip(const std::string& bytes, int side = 0, int level = -1) {
    std::vector<std::uint8_t> matrix(QrMaxSide * QrMaxSide);
    const int got = QrEncode(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                             static_cast<long>(bytes.size()), matrix.data());
    // A fatal failure leaves only this function; the calling test goes on with its next payload.
    ASSERT_NE(got, 0);
    // A side of 0 or a level of -1 means the caller has no expectation.
    if (side) {
        EXPECT_EQ(got, side);
    }
    const FormatInfo format = ReadFormat(matrix.data(), got);
    ASSERT_TRUE(format.valid);
    if (level >= 0) {
        EXPECT_EQ(format.level, level);
    }
    // The level passed on is the one ReadFormat found, so ZXing's answer is compared with a
    // separate reading of the same modules.
    ExpectReadBack(matrix, got, bytes, format.level);
}

} // namespace

TEST(QrRoundTrip, TheLengthsThatMatter) {
    struct Case {
        int length, side, level;
    };
    const Case cases[] = {
        {0, 21, QrLevelM},     {14, 21, QrLevelM},    {15, 25, QrLevelM},    {500, 85, QrLevelM},
        {2331, 177, QrLevelM}, {2332, 161, QrLevelL}, {2953, 177, QrLevelL},
    };
    std::mt19937 random(1);
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        ExpectRoundTrip(RandomBytes(random, c.length), c.side, c.level);
    }
}

TEST(QrRoundTrip, EveryVersionAtLevelMAndTheLevelLFallback) {
    std::mt19937 random(2);
    for (int version = 1; version <= 40; ++version) {
        SCOPED_TRACE("version " + std::to_string(version) + " M");
        // Exactly the capacity, so the symbol has no room for another byte and a smaller version
        // cannot hold it.
        ExpectRoundTrip(RandomBytes(random, QrCapacity(version, QrLevelM)), 17 + 4 * version,
                        QrLevelM);
    }
    // Past 2331 bytes only versions 36 to 40 at L hold the text.
    for (int version = 36; version <= 40; ++version) {
        SCOPED_TRACE("version " + std::to_string(version) + " L");
        // Version 36 at L holds 2431 bytes, more than the 2331 where M ends. Version 35 at L holds
        // 2303, which still fit at M, so QrEncode would not choose it.
        ExpectRoundTrip(RandomBytes(random, QrCapacity(version, QrLevelL)), 17 + 4 * version,
                        QrLevelL);
    }
}

TEST(QrRoundTrip, EveryVersionAndLevelOfTheBlockTables) {
    // Levels Q and H are never chosen, but their table rows must still make readable symbols.
    std::mt19937 random(3);
    // One buffer for all symbols: modules of the previous one are still there, so QrSymbol has to
    // write light modules as well as dark ones.
    std::vector<std::uint8_t> matrix(QrMaxSide * QrMaxSide);
    for (int level = 0; level < 4; ++level) {
        for (int version = 1; version <= 40; ++version) {
            SCOPED_TRACE("version " + std::to_string(version) + " " + LevelNames[level]);
            const std::string bytes = RandomBytes(random, QrCapacity(version, level));
            // QrSymbol takes version and level from the caller, which is how Q and H are reached;
            // QrEncode picks both itself.
            const int side =
                QrSymbol(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                         static_cast<int>(bytes.size()), version, level, matrix.data());
            ASSERT_EQ(side, 17 + 4 * version);
            ExpectReadBack(matrix, side, bytes, level);
        }
    }
}

TEST(QrRoundTrip, SeededRandomBytesAndUtf8Text) {
    std::mt19937 random(4);
    for (int i = 0; i < 300; ++i) {
        // Mostly share-code sizes, one in ten up to the largest symbol.
        const int most = i % 10 == 0 ? 2953 : 520;
        const int length = std::uniform_int_distribution<int>(0, most)(random);
        // Odd payloads are raw bytes and even ones UTF-8. Multiples of ten are even, so the
        // payloads with the larger limit are all UTF-8 text.
        std::string bytes = i % 2 ? RandomBytes(random, length) : RandomUtf8(random, length);
        // RandomUtf8 can overshoot to 2956 bytes. The cut may split a character, which does no
        // harm because the readers' results are compared as bytes.
        if (bytes.size() > 2953) bytes.resize(2953);
        SCOPED_TRACE("payload " + std::to_string(i) + ", " + std::to_string(bytes.size()) +
                     " bytes");
        ExpectRoundTrip(bytes);
    }
}
