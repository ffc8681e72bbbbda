// Kept apart from the zbar reader: the two libraries' headers clash.
#include "Decoders.h"

#include <ZXing/ReadBarcode.h>

Decoded DecodeWithZXing(const GreyImage& image) {
    ZXing::DecodeHints hints;
    // A pure image holds one upright symbol and nothing else, which fits the drawings of RenderQr;
    // a rotated or photographed code is outside this setting.
    hints.setFormats(ZXing::BarcodeFormat::QRCode).setIsPure(true).setTryRotate(false);
    const ZXing::ImageView view(image.pixels.data(), image.width, image.width,
                                ZXing::ImageFormat::Lum);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    Decoded decoded;
    // Without a valid result the default is returned, with found false and both strings empty.
    if (!result.isValid()) return decoded;
    decoded.found = true;
    decoded.bytes.assign(result.bytes().begin(), result.bytes().end());
    decoded.level = result.ecLevel();
    decoded.eci = result.hasECI();
    return decoded;
}
