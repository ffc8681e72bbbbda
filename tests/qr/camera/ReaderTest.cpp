/*
 * Checks the QR reader on symbols made by the app's own encoder and drawn in memory, with no files
 * or camera involved. A text is encoded to a matrix, drawn as a square grey image, wrapped as a
 * luminance picture and read back. The tests also cover binary payloads, pictures whose sizes
 * contradict their bytes, and the UTF-8 check that decides when a text can be compared byte for
 * byte.
 */
#include "adapters/zxing/Reader.h"

#include "Decoders.h"
#include "qr/Encoder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// The text as a symbol, drawn as the code view draws it, `scale` pixels a module.
GreyImage Symbol(const std::string& text, int scale = 4) {
    // The buffer has room for the largest symbol because the side is known only after encoding;
    // the drawing then uses just the first side × side modules.
    std::vector<std::uint8_t> matrix(QrMaxSide * QrMaxSide);
    const int side = QrEncode(reinterpret_cast<const std::uint8_t*>(text.data()),
                              static_cast<long>(text.size()), matrix.data());
    EXPECT_GT(side, 0);
    return RenderQr(matrix.data(), side, scale);
}

QrLuminance Luminance(const GreyImage& image) {
    return {image.width, image.width, image.width, image.pixels};
}

} // namespace

TEST(QrRead, GivesTheTextOfEachCodeExactlyAsStored) {
    const std::string code =
        R"(KS1:{"a":"AA:BB:CC:DD:EE:FF","n":"Garage é","k":"4711000","h":"City bike"})";
    EXPECT_EQ(QrRead(Luminance(Symbol(code))), std::vector<std::string>{code});

    // Two codes side by side, each found
    const GreyImage left = Symbol("left one");
    const GreyImage right = Symbol("right one");
    // The rows are joined in one loop over a single height, which works only if both symbols have
    // the same size.
    ASSERT_EQ(left.width, right.width);
    QrLuminance both{2 * left.width, left.width, 2 * left.width, {}};
    for (int y = 0; y < left.width; ++y) {
        const auto row = [&](const GreyImage& image) {
            return image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
        };
        both.pixels.insert(both.pixels.end(), row(left), row(left) + left.width);
        both.pixels.insert(both.pixels.end(), row(right), row(right) + right.width);
    }
    // The order in which two codes are found is not part of the promise, so the texts are sorted
    // before they are compared.
    std::vector<std::string> texts = QrRead(both);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"left one", "right one"}));
}

TEST(QrRead, ReadsLargeCleanSymbolsAtTwoPixelsAModule) {
    // Among these, version 40 symbols whose finder patterns the reader's search misses at two
    // pixels a module (the 14th, 16th, 22nd and 47th); a clean code is still read whole.
    std::mt19937 random(2);
    // The fixed seed and the plain remainders give the same payloads on every platform, so a
    // payload number in a failure message can be reproduced.
    for (int n = 0; n < 50; ++n) {
        std::string bytes(random() % 3000, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random() % 256);
        // Skipped only after its bytes are drawn, so the random sequence and with it the numbering
        // of the later payloads stay the same.
        if (bytes.size() > 2953) continue; // more than any symbol holds
        SCOPED_TRACE("payload " + std::to_string(n) + " of " + std::to_string(bytes.size()));
        const std::vector<std::string> texts = QrRead(Luminance(Symbol(bytes, 2)));
        ASSERT_EQ(texts.size(), 1u);
        // Other payloads are converted on reading and cannot equal their bytes, so for them it is
        // enough that exactly one code is found.
        if (QrIsUtf8(bytes)) {
            EXPECT_EQ(texts[0], bytes);
        }
    }
}

TEST(QrRead, BytesThatAreNotUtf8AreConvertedToIt) {
    // The byte 0xE9 is é in Latin-1 and no complete UTF-8 sequence; as UTF-8 the same letter is
    // 0xC3 0xA9.
    const std::vector<std::string> texts = QrRead(Luminance(Symbol("caf\xE9")));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "caf\xC3\xA9");
}

TEST(QrRead, FindsNothingInAPictureWithoutCodesOrWithSizesThatDoNotFitItsBytes) {
    const GreyImage symbol = Symbol("a code");
    const int w = symbol.width;
    struct Case {
        const char* what;
        QrLuminance picture;
    };
    // The last three hold a readable symbol and spoil only the sizes, so an empty result comes
    // from the size check and not from a missing code. In the final one the rows need w × (w + 1)
    // bytes where w × w are there.
    const Case cases[] = {
        {"white only", {64, 64, 64, std::vector<std::uint8_t>(64 * 64, 255)}},
        {"no pixels", {0, 0, 0, {}}},
        {"negative sizes", {-w, w, w, symbol.pixels}},
        {"rows shorter than the width", {w, w, w - 1, symbol.pixels}},
        {"fewer bytes than the rows need", {w, w + 1, w, symbol.pixels}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(QrRead(c.picture).empty());
    }
}

TEST(QrIsUtf8, AcceptsWellFormedUtf8Only) {
    struct Case {
        const char* what;
        std::string bytes;
        bool utf8;
    };
    // The edges are exact: F4 8F BF BF is U+10FFFF and F4 90 80 80 would be U+110000. C0 AF spells
    // a slash in two bytes instead of one, and ED A0 80 would be the surrogate U+D800.
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII", "KS1:{}", true},
        {"two, three and four bytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\xB2", true},
        {"the last value", "\xF4\x8F\xBF\xBF", true},
        {"Latin-1", "caf\xE9", false},
        {"a lone continuation byte", "\x80", false},
        {"cut short", "\xE2\x82", false},
        {"overlong", "\xC0\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"past the last value", "\xF4\x90\x80\x80", false},
        {"a five-byte lead", "\xF8\x88\x80\x80\x80", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QrIsUtf8(c.bytes), c.utf8);
    }
}
