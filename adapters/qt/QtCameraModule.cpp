// The camera module: the real camera and the QR code reader, with QtMultimedia and its codecs and
// ZXing, in a library the app loads the first time it needs either (app/Modules.h). Everything
// else it uses is the program's own.

#include "adapters/qt/QtCamera.h"
#include "adapters/zxing/Reader.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT Camera* ks_camera() {
    return &QtCameraInstance();
}

// Safe on any thread, as QrRead is.
extern "C" Q_DECL_EXPORT void ks_qr_read(const QrLuminance& picture,
                                         std::vector<std::string>& texts) {
    texts = QrRead(picture);
}
