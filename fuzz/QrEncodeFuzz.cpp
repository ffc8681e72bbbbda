// Any bytes: encoded, drawn as the code view draws it and read back by ZXing, they come back
// exactly; a text no version holds gives 0.
#include "Decoders.h"
#include "qr/Encoder.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> matrix(QrMaxSide * QrMaxSide);
    const int side = QrEncode(data, static_cast<long>(size), matrix.data());
    if (!data || size > 2953) {
        if (side != 0) std::abort();
        return 0;
    }
    if (side < 21 || side > QrMaxSide || (side - 17) % 4 != 0) std::abort();

    const Decoded decoded = DecodeWithZXing(RenderQr(matrix.data(), side, 2));
    if (!decoded.found || decoded.bytes != std::string(data, data + size)) std::abort();
    return 0;
}
