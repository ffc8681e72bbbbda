#include "qr/Penalty.h"

#include <bit>
#include <cassert>
#include <cstdlib>

// Baseline x86-64 has no instruction that counts bits, and the library call standing in for it
// costs more than the rest of the scoring. Where the processor has one, the loader picks a copy
// of the scoring built for it; everything the scoring calls is inlined into that copy, so the
// counting in it is the instruction.
#if defined(__x86_64__) && defined(__ELF__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define QR_COUNTING_CLONES __attribute__((target_clones("popcnt", "default")))
#endif
#endif
#ifndef QR_COUNTING_CLONES
#define QR_COUNTING_CLONES
#endif
#define QR_INLINE [[gnu::always_inline]] inline

namespace {

// One line in W words: the fewer words, the cheaper every step, so the small symbols that most
// codes are get one or two.
template <int W>
struct Bits {
    std::uint64_t w[W];
};

template <int W>
QR_INLINE Bits<W> operator&(const Bits<W>& a, const Bits<W>& b) {
    Bits<W> r;
    for (int i = 0; i < W; ++i)
        r.w[i] = a.w[i] & b.w[i];
    return r;
}

// Bit c of the result is bit c + K of x: the module K places further along the line.
template <int K, int W>
QR_INLINE Bits<W> Ahead(const Bits<W>& x) {
    static_assert(K > 0 && K < 64);
    Bits<W> r;
    for (int i = 0; i < W; ++i) {
        r.w[i] = x.w[i] >> K;
        if (i + 1 < W) r.w[i] |= x.w[i + 1] << (64 - K);
    }
    return r;
}

template <int W>
QR_INLINE Bits<W> operator|(const Bits<W>& a, const Bits<W>& b) {
    Bits<W> r;
    for (int i = 0; i < W; ++i)
        r.w[i] = a.w[i] | b.w[i];
    return r;
}

template <int W>
QR_INLINE Bits<W> AndNot(const Bits<W>& a, const Bits<W>& b) {
    Bits<W> r;
    for (int i = 0; i < W; ++i)
        r.w[i] = a.w[i] & ~b.w[i];
    return r;
}

template <int W>
QR_INLINE long Count(const Bits<W>& x) {
    long n = 0;
    for (int i = 0; i < W; ++i)
        n += std::popcount(x.w[i]);
    return n;
}

// One line's dark and light modules; light is clipped to the side, so nothing past the edge
// matches either colour.
template <int W>
struct Line {
    Bits<W> dark;
    Bits<W> light;

    Line(const QrLine& line, const QrLine& side) {
        for (int i = 0; i < W; ++i) {
            dark.w[i] = line[i];
            light.w[i] = ~line[i] & side[i];
        }
    }
};

// The runs and finder-like penalties of one line. Leaves in `darkPairs` and `lightPairs` the
// starts of two modules of one colour, from which the blocks rule pairs neighbouring rows.
template <int W>
QR_INLINE long LinePenalty(const Line<W>& line, Bits<W>& darkPairs, Bits<W>& lightPairs) {
    const Bits<W>& d = line.dark;
    const Bits<W>& l = line.light;
    // Bit c of dN / lN: N modules of that colour start at c.
    darkPairs = d & Ahead<1>(d);
    lightPairs = l & Ahead<1>(l);
    const Bits<W> d3 = darkPairs & Ahead<2>(d);
    const Bits<W> d5 = d3 & Ahead<3>(darkPairs);
    const Bits<W> l4 = lightPairs & Ahead<2>(lightPairs);
    const Bits<W> l5 = l4 & Ahead<4>(l);

    // A run of n >= 5 holds n - 4 starts of five and ends once: n - 4 + 2 = n - 2. Sets of the
    // two colours never share a bit, so each pair is counted in one go.
    const Bits<W> fives = d5 | l5;
    const Bits<W> runEnds = AndNot(d5, Ahead<1>(d5)) | AndNot(l5, Ahead<1>(l5));
    long penalty = Count(fives) + 2 * Count(runEnds);

    // The core dark, light, dark x 3, light, dark, with four light modules after it or before it;
    // a window starts dark in the first way and light in the second, so no bit is in both.
    const Bits<W> core = d & Ahead<1>(l) & Ahead<2>(d3) & Ahead<5>(l) & Ahead<6>(d);
    penalty += 40 * Count((core & Ahead<7>(l4)) | (l4 & Ahead<4>(core)));
    return penalty;
}

template <int W>
QR_INLINE long Score(const QrLines& symbol, int side) {
    const QrLine sideMask = QrSideMask(side);
    long penalty = 0;
    long dark = 0;
    Bits<W> darkPairs, lightPairs, aboveDark{}, aboveLight{};
    for (int r = 0; r < side; ++r) {
        const Line<W> line(symbol.rows[r], sideMask);
        penalty += LinePenalty(line, darkPairs, lightPairs);
        if (r > 0) penalty += 3 * Count((darkPairs & aboveDark) | (lightPairs & aboveLight));
        aboveDark = darkPairs;
        aboveLight = lightPairs;
        dark += Count(line.dark);
    }
    for (int c = 0; c < side; ++c) {
        penalty += LinePenalty(Line<W>(symbol.cols[c], sideMask), darkPairs, lightPairs);
    }
    const long total = long{side} * side;
    return penalty + 10 * (std::labs(20 * dark - 10 * total) / total);
}

// Every width of line in one function, so that a single copy per processor is made.
QR_COUNTING_CLONES long ScoreAnyWidth(const QrLines& symbol, int side) {
    switch ((side + 63) / 64) {
    case 1:
        return Score<1>(symbol, side);
    case 2:
        return Score<2>(symbol, side);
    default:
        return Score<3>(symbol, side);
    }
}

} // namespace

long QrPenalty(const QrLines& symbol, int side) {
    assert(side >= 21 && side <= QrMaxSide);
    return ScoreAnyWidth(symbol, side);
}
