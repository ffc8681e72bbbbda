#pragma once
// Two independent QR readers for round trips: a QR matrix is drawn as a grey image the way the
// code view draws it, with a quiet zone of four modules, and read back as bytes.

#include <cstdint>
#include <string>
#include <vector>

// An 8-bit grey image, row by row: 0 for dark, 255 for light.
struct GreyImage {
    int width = 0;
    std::vector<std::uint8_t> pixels;
};

// The matrix of `side` x `side` modules at `scale` pixels a module, inside four light modules.
GreyImage RenderQr(const std::uint8_t* matrix, int side, int scale);

// What a reader found: the symbol's bytes exactly as stored, and its level ("L", "M", "Q", "H")
// where the reader tells it.
struct Decoded {
    bool found = false;
    std::string bytes;
    std::string level;
    bool eci = false;
};

// ZXing-C++, QR Code only, as a pure generated image.
Decoded DecodeWithZXing(const GreyImage& image);

// zbar, QR Code only, with its binary setting so bytes are not converted to text.
Decoded DecodeWithZbar(const GreyImage& image);
