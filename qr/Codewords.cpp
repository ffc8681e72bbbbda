#include "qr/Codewords.h"

#include "qr/Encoder.h"

#include <algorithm>
#include <cassert>

namespace {

// Writes the data codewords: mode 0100, the count in 8 or 16 bits, the text, a 4-bit terminator,
// then pad codewords. Every field after the mode is whole bytes, so the stream is the byte
// sequence count + text shifted right by one nibble, and the terminator ends it on a byte.
void BitStream(const std::uint8_t* bytes, int length, int version, std::uint8_t* data, int count) {
    std::uint8_t head[2];
    int headSize = 0;
    if (version >= 10) head[headSize++] = static_cast<std::uint8_t>(length >> 8);
    head[headSize++] = static_cast<std::uint8_t>(length);

    int previous = 0x4; // the mode nibble
    int k = 0;
    const auto put = [&](int byte) {
        data[k++] = static_cast<std::uint8_t>(previous << 4 | byte >> 4);
        previous = byte & 0x0F;
    };
    for (int i = 0; i < headSize; ++i)
        put(head[i]);
    for (int i = 0; i < length; ++i)
        put(bytes[i]);
    data[k++] = static_cast<std::uint8_t>(previous << 4); // the last nibble and the terminator
    assert(k <= count);
    for (int pad = 0; k < count; ++k, pad ^= 1)
        data[k] = pad ? 0x11 : 0xEC;
}

constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    return a && b ? EXP[LOG[a] + LOG[b]] : 0;
}

// The generator polynomial with roots 2^0 .. 2^(e-1), leading 1 left out, highest power first.
constexpr void Generator(int e, std::uint8_t* out) {
    std::fill(out, out + e, 0);
    out[e - 1] = 1;
    std::uint8_t root = 1;
    for (int i = 0; i < e; ++i) {
        for (int j = 0; j < e; ++j) {
            out[j] = Multiply(out[j], root);
            if (j + 1 < e) out[j] ^= out[j + 1];
        }
        root = Multiply(root, 2);
    }
}

// The generators of every block size up to 30 error-correction codewords, their coefficients as
// logarithms, made at compile time: building one costs a small symbol more than its whole
// remainder.
struct GeneratorLogs {
    std::uint8_t logs[31][30]; // logs[e][j]: coefficient j of the generator of degree e
    bool hasZero = false;      // a zero coefficient, which a logarithm cannot stand for
};

constexpr GeneratorLogs MakeGeneratorLogs() {
    GeneratorLogs table{};
    for (int e = 1; e <= 30; ++e) {
        std::uint8_t generator[30]{};
        Generator(e, generator);
        for (int j = 0; j < e; ++j) {
            table.hasZero = table.hasZero || generator[j] == 0;
            table.logs[e][j] = LOG[generator[j]];
        }
    }
    return table;
}

constexpr GeneratorLogs Generators = MakeGeneratorLogs();
static_assert(!Generators.hasZero, "every generator QR uses has nonzero coefficients");

// The remainder of data(x) * x^e divided by the generator, whose coefficients come as logarithms.
void Remainder(const std::uint8_t* data, int size, const std::uint8_t* generatorLog, int e,
               std::uint8_t* out) {
    std::fill(out, out + e, 0);
    for (int i = 0; i < size; ++i) {
        const std::uint8_t factor = data[i] ^ out[0];
        std::copy(out + 1, out + e, out);
        out[e - 1] = 0;
        if (factor == 0) continue;
        const int factorLog = LOG[factor];
        for (int j = 0; j < e; ++j)
            out[j] ^= EXP[generatorLog[j] + factorLog];
    }
}

} // namespace

int QrCodewords(const std::uint8_t* bytes, int length, int version, int level, std::uint8_t* data,
                std::uint8_t* out) {
    const int dataCount = dataCodewords(version, level);
    const int blocks = BLOCKS[level][version - 1];
    const int e = ECC_PER_BLOCK[level][version - 1];
    const int total = dataCount + blocks * e;
    assert(length >= 0 && length <= QrCapacity(version, level));
    assert(dataCount <= QrMaxDataCodewords && total <= QrMaxCodewords && e <= 30);
    BitStream(bytes, length, version, data, dataCount);

    // Short blocks first, then blocks with one data codeword more.
    const int shortBlocks = blocks - total % blocks;
    const int shortData = total / blocks - e;

    const std::uint8_t* generatorLog = Generators.logs[e];

    // Deal the data to the blocks in order and interleave it column by column: the i-th codeword
    // of block b goes after the i-th codewords of all blocks and of blocks before b. The last
    // column has only the long blocks.
    const std::uint8_t* block = data;
    for (int b = 0; b < blocks; ++b) {
        const int size = shortData + (b >= shortBlocks ? 1 : 0);
        for (int i = 0; i < shortData; ++i)
            out[i * blocks + b] = block[i];
        if (size > shortData) out[shortData * blocks + b - shortBlocks] = block[shortData];

        std::uint8_t ecc[30];
        Remainder(block, size, generatorLog, e, ecc);
        for (int i = 0; i < e; ++i)
            out[dataCount + i * blocks + b] = ecc[i];
        block += size;
    }
    return total;
}
