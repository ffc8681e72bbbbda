#include "adapters/zxing/Reader.h"

#include <ZXing/ReadBarcode.h>
#include <cstddef>

bool QrIsUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<std::uint8_t>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // A lead byte, then `more` continuation bytes for a value of at least `least`
        int more = 0;
        std::uint32_t least = 0;
        std::uint32_t value = 0;
        if ((lead & 0xE0) == 0xC0)
            more = 1, least = 0x80, value = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0)
            more = 2, least = 0x800, value = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0)
            more = 3, least = 0x10000, value = lead & 0x07;
        else
            return false;
        if (bytes.size() - i <= static_cast<std::size_t>(more)) return false;
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<std::uint8_t>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            value = value << 6 | (next & 0x3F);
        }
        if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

namespace {

std::vector<std::string> Texts(const ZXing::Results& results) {
    std::vector<std::string> texts;
    for (const ZXing::Result& result : results) {
        if (!result.isValid()) continue;
        const ZXing::ByteArray& bytes = result.bytes();
        std::string text(bytes.begin(), bytes.end());
        if (result.hasECI() || !QrIsUtf8(text)) text = result.text();
        texts.push_back(std::move(text));
    }
    return texts;
}

} // namespace

std::vector<std::string> QrRead(const QrLuminance& picture) {
    // Sizes that do not fit the bytes read nothing
    const long long needed =
        picture.height > 0
            ? static_cast<long long>(picture.stride) * (picture.height - 1) + picture.width
            : 0;
    if (picture.width <= 0 || picture.height <= 0 || picture.stride < picture.width ||
        needed > static_cast<long long>(picture.pixels.size()))
        return {};

    const ZXing::ImageView view(picture.pixels.data(), picture.width, picture.height,
                                ZXing::ImageFormat::Lum, picture.stride);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(true).setTryRotate(true);
    std::vector<std::string> texts = Texts(ZXing::ReadBarcodes(view, hints));
    if (texts.empty()) {
        // The search for finder patterns can miss a large clean symbol at two or three pixels a
        // module (a screenshot, a picture file of a code); such a picture is read as one symbol.
        // It is cheap: a picture that is not a clean code fails at once.
        hints.setIsPure(true);
        texts = Texts(ZXing::ReadBarcodes(view, hints));
    }
    return texts;
}
