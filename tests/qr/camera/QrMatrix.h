#pragma once
// A text as a QR matrix, for the camera scanner's Qt tests.

#include "qr/Encoder.h"

#include <cstdint>
#include <string>
#include <vector>

struct QrMatrix {
    int side = 0;
    std::vector<std::uint8_t> dark;
};

inline QrMatrix QrMatrixOf(const std::string& text) {
    QrMatrix matrix;
    matrix.dark.resize(QrMaxSide * QrMaxSide);
    matrix.side = QrEncode(reinterpret_cast<const std::uint8_t*>(text.data()),
                           static_cast<long>(text.size()), matrix.dark.data());
    matrix.dark.resize(static_cast<std::size_t>(matrix.side) * matrix.side);
    return matrix;
}
