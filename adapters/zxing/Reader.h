#pragma once
// Reading QR codes in a picture of 8-bit luminance, for the camera and for picture files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A picture of 8-bit luminance (0 black, 255 white), width x height, rows `stride` bytes apart.
struct QrLuminance {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<std::uint8_t> pixels;
};

// The texts of the QR codes found in the picture, in the order the reader found them; empty when
// there are none or the picture's sizes do not fit its bytes. A code's text is its bytes exactly
// as stored when they are UTF-8 and no character set is named in the code (as in the app's own
// codes); otherwise the reader's conversion of them to UTF-8.
std::vector<std::string> QrRead(const QrLuminance& picture);

// Whether the bytes are well-formed UTF-8: no overlong forms, surrogates, values past U+10FFFF or
// cut sequences.
bool QrIsUtf8(std::string_view bytes);
