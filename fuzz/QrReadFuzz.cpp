// Any bytes: encoded, drawn as the code view draws it and read by the scanner's reader, they come
// back as one text: the same bytes when they are UTF-8, else well-formed UTF-8 all the same.
#include "Decoders.h"
#include "qr/Encoder.h"
#include "adapters/zxing/Reader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> matrix(QrMaxSide * QrMaxSide);
    const int side = QrEncode(data, static_cast<long>(size), matrix.data());
    if (side == 0) return 0;

    const GreyImage image = RenderQr(matrix.data(), side, 2);
    const std::vector<std::string> texts =
        QrRead({image.width, image.width, image.width, image.pixels});
    const std::string bytes(data, data + size);
    if (texts.size() != 1 || !QrIsUtf8(texts[0])) std::abort();
    if (QrIsUtf8(bytes) && texts[0] != bytes) std::abort();
    return 0;
}
