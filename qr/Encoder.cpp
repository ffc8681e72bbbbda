#include "qr/Encoder.h"

#include "qr/Symbol.h"

namespace {

bool InRange(int version, int level) {
    return version >= 1 && version <= 40 && level >= 0 && level <= 3;
}

// Modules left for data and error correction once the function patterns are drawn.
int RawDataModules(int version) {
    int modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int a = version / 7 + 2;
        modules -= (25 * a - 10) * a - 55;
        if (version >= 7) modules -= 36;
    }
    return modules;
}

} // namespace

int QrEncode(const std::uint8_t* bytes, long length, std::uint8_t* out) {
    if (!bytes || !out || length < 0) return 0;

    // The smallest version that holds the text at M, else at L; Q and H are never tried.
    for (const int level : {QrLevelM, QrLevelL}) {
        for (int version = 1; version <= 40; ++version) {
            if (QrCapacity(version, level) >= length) {
                return QrSymbol(bytes, static_cast<int>(length), version, level, out);
            }
        }
    }
    return 0;
}

int QrCapacity(int version, int level) {
    if (!InRange(version, level)) return 0;
    // The mode's 4 bits and the count's 8 (versions 1 to 9) or 16 bits come off.
    return (8 * dataCodewords(version, level) - 20 + (version <= 9 ? 8 : 0)) / 8;
}

int dataCodewords(int version, int level) {
    if (!InRange(version, level)) return 0;
    return RawDataModules(version) / 8 -
           ECC_PER_BLOCK[level][version - 1] * BLOCKS[level][version - 1];
}

int alignmentPositions(int version, int out[7]) {
    if (version < 2 || version > 40) return 0;
    const int count = version / 7 + 2;
    const int last = 17 + 4 * version - 7;
    const int step = version == 32 ? 26 : (4 * version + 2 * count + 1) / (2 * count - 2) * 2;
    out[0] = 6;
    for (int i = count - 1; i >= 1; --i)
        out[i] = last - (count - 1 - i) * step;
    return count;
}
