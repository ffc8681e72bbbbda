// Kept apart from the ZXing reader: the two libraries' headers clash.
#include "Decoders.h"

#include <memory>
#include <zbar.h>

// Scans the image with zbar and copies the bytes out before the image that owns the symbol is
// destroyed at the end. The level is left empty and eci false, since neither is asked of zbar
// here.
Decoded DecodeWithZbar(const GreyImage& image) {
    using namespace zbar; // its C interface, which the header puts in a namespace for C++
    const std::unique_ptr<zbar_image_scanner_t, decltype(&zbar_image_scanner_destroy)> scanner(
        zbar_image_scanner_create(), zbar_image_scanner_destroy);
    // Turning everything off has to come first; after the next line it would disable QR codes as
    // well.
    zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);

    const std::unique_ptr<zbar_image_t, decltype(&zbar_image_destroy)> zimage(zbar_image_create(),
                                                                              zbar_image_destroy);
    zbar_image_set_format(zimage.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(zimage.get(), image.width, image.width);
    // With no cleanup handler zbar does not free the pixels. They still belong to the caller's
    // image, which outlives the scan.
    zbar_image_set_data(zimage.get(), image.pixels.data(), image.pixels.size(), nullptr);

    Decoded decoded;
    // The scan returns the number of symbols, so none, an error and more than one all count as not
    // found.
    if (zbar_scan_image(scanner.get(), zimage.get()) != 1) return decoded;
    const zbar_symbol_t* symbol = zbar_image_first_symbol(zimage.get());
    decoded.found = true;
    decoded.bytes.assign(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
    return decoded;
}
