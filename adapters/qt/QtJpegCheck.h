#pragma once
// Whether the coded data of a JPEG covers the whole image its header announces, told by libjpeg:
// a header that claims more pixels than the data holds decodes "successfully" in Qt, the rest
// filled with grey. The app hands it to QtImages::SetJpegCheck.

#include <QByteArray>

bool QtJpegCovered(const QByteArray& bytes);
