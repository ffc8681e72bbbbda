// The JPEG module: libjpeg's check that a JPEG's data covers its whole image, in a library the
// app loads the first time a photo is read (app/Modules.h). A start that reads none loads no
// libjpeg of its own.

#include "adapters/qt/QtJpegCheck.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT bool ks_jpeg_covered(const QByteArray& bytes) {
    return QtJpegCovered(bytes);
}
