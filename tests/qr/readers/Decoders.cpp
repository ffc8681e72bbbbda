/*
 * Draws a QR matrix as a square grey image by starting all white and blackening a block of pixels
 * for each dark module.
 */
#include "Decoders.h"

#include <algorithm>

GreyImage RenderQr(const std::uint8_t* matrix, int side, int scale) {
    const int quiet = 4;
    GreyImage image;
    // The quiet zone counts on both sides: 21 modules at scale 4 give (21 + 8) × 4 = 116 pixels.
    image.width = (side + 2 * quiet) * scale;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.width, 255);
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            if (!matrix[row * side + col]) continue;
            for (int y = 0; y < scale; ++y) {
                std::uint8_t* line =
                    &image
                         .pixels[static_cast<std::size_t>((row + quiet) * scale + y) * image.width +
                                 (col + quiet) * scale];
                std::fill(line, line + scale, 0);
            }
        }
    }
    return image;
}
