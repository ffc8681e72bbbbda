// The encoder scores masks on bit lines with word operations. Here the same rules are applied
// the plain way, module by module, to every mask of every symbol, and the encoder's choice must
// be the lowest penalty, ties going to the lower mask number.
#include "Reading.h"
#include "qr/Encoder.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Matrix = std::vector<std::uint8_t>;

long SlowPenalty(const Matrix& m, int side) {
    long penalty = 0;
    const int finder[11] = {1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0};
    for (int across = 0; across < 2; ++across) {
        for (int line = 0; line < side; ++line) {
            const auto module = [&](int k) {
                return across ? m[line * side + k] : m[k * side + line];
            };
            // Runs of five or more of one colour.
            int run = 1;
            for (int k = 1; k <= side; ++k) {
                if (k < side && module(k) == module(k - 1)) {
                    ++run;
                    continue;
                }
                if (run >= 5) penalty += 3 + (run - 5);
                run = 1;
            }
            // Finder-like windows wholly inside, both ways round.
            for (int start = 0; start + 11 <= side; ++start) {
                bool forward = true, backward = true;
                for (int n = 0; n < 11; ++n) {
                    forward = forward && module(start + n) == finder[n];
                    backward = backward && module(start + n) == finder[10 - n];
                }
                penalty += 40 * forward + 40 * backward;
            }
        }
    }
    // 2 x 2 blocks of one colour.
    for (int r = 0; r + 1 < side; ++r) {
        for (int c = 0; c + 1 < side; ++c) {
            const int v = m[r * side + c];
            if (m[r * side + c + 1] == v && m[(r + 1) * side + c] == v &&
                m[(r + 1) * side + c + 1] == v) {
                penalty += 3;
            }
        }
    }
    // Balance of dark and light.
    const long total = long{side} * side;
    const long dark = std::count(m.begin(), m.end(), 1);
    return penalty + 10 * (std::labs(20 * dark - 10 * total) / total);
}

// The symbol `encoded` would be under `mask`: its data modules unmasked and masked again, and the
// format information rewritten.
Matrix Remasked(const Matrix& encoded, int side, const FormatInfo& format, int mask) {
    const std::vector<bool> function = FunctionModules((side - 17) / 4);
    Matrix m = encoded;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            if (function[r * side + c]) continue;
            m[r * side + c] ^= MaskInverts(format.mask, r, c) ^ MaskInverts(mask, r, c);
        }
    }
    WriteFormat(m.data(), side, format.level, mask);
    return m;
}

} // namespace

TEST(QrMaskChoice, IsTheLowestPenaltyWithTiesToTheLowerMask) {
    std::mt19937 random(20240611);
    // The first three have two masks tied lowest (0 and 4, 2 and 4, 1 and 4).
    std::vector<std::string> texts = {"ooa", "3for8o", "5ot", "", "KS1:{}", std::string(500, '\0')};
    for (int i = 0; i < 160; ++i) {
        // Mostly share-code sizes, some up to the largest symbols.
        const int most = i % 8 == 0 ? 2953 : 600;
        std::string text(std::uniform_int_distribution<int>(0, most)(random), '\0');
        const int alphabet = i % 2 ? 256 : 26; // raw bytes, or letters that repeat patterns
        for (char& byte : text) {
            byte = static_cast<char>(std::uniform_int_distribution<int>(0, alphabet - 1)(random));
        }
        texts.push_back(text);
    }

    int ties = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE("length " + std::to_string(text.size()));
        Matrix out(QrMaxSide * QrMaxSide);
        const int side = QrEncode(reinterpret_cast<const std::uint8_t*>(text.data()),
                                  static_cast<long>(text.size()), out.data());
        ASSERT_GT(side, 0);
        out.resize(side * side);
        const FormatInfo format = ReadFormat(out.data(), side);
        ASSERT_TRUE(format.valid);
        ASSERT_EQ(Remasked(out, side, format, format.mask), out);

        long penalties[8];
        for (int mask = 0; mask < 8; ++mask) {
            penalties[mask] = SlowPenalty(Remasked(out, side, format, mask), side);
        }
        const long* lowest = std::min_element(penalties, penalties + 8);
        EXPECT_EQ(format.mask, lowest - penalties)
            << "penalty " << penalties[format.mask] << " against " << *lowest;
        ties += std::count(penalties, penalties + 8, *lowest) > 1;
    }
    EXPECT_GE(ties, 3);
}
