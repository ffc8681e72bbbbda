// The program's QR code reader: ZXing in the camera module, loaded the first time a code is read
// (app/Modules.h). The tests link the reader itself instead (ks_qr_read).

#include "app/Modules.h"
#include "adapters/zxing/Reader.h"

std::vector<std::string> QrRead(const QrLuminance& picture) {
    using Read = void (*)(const QrLuminance&, std::vector<std::string>&);
    static const auto read =
        reinterpret_cast<Read>(AppModuleFunction(AppModule::Camera, "ks_qr_read"));
    std::vector<std::string> texts;
    if (read) read(picture, texts);
    return texts;
}
