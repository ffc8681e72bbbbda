#pragma once
// Reading QR codes in a picture or a picture file, for a phone whose camera cannot face the
// other phone: the texts go to the scanner's same rules (Scanner::readPicture). The reading
// functions are safe on any thread; a large photo takes a while, so the screen reads it in the
// background (the camera does it: Camera::readPicture).

#include <QImage>
#include <QString>
#include <optional>
#include <string>
#include <vector>

// The texts of the QR codes in the picture, as QrRead gives them. Transparent parts count as
// white, as a picture viewer shows them.
std::vector<std::string> QrReadPicture(const QImage& picture);

// Picture files are read at most this many pixels on their longer side: a code photographed to
// be read fills much of the picture, and a camera's full size (or more than the decoder takes
// whole) would only cost time and memory.
inline constexpr int QrLongestRead = 2400;

// The texts of the QR codes in the picture file at `path`, read at most QrLongestRead on its
// longer side; none when the file cannot be read as a picture.
std::optional<std::vector<std::string>> QrReadPictureFile(const QString& path);
