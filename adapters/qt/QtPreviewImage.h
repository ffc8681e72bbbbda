#pragma once
// A camera's preview picture as an image, for the screens that show what the camera sees.

#include "platform/Camera.h"

#include <QImage>
#include <memory>

// The picture as an image, without copying its pixels (the image keeps the picture alive). A null
// image for no picture or one whose pixels do not fill its size.
QImage QtPreviewImage(const std::shared_ptr<const CameraImage>& picture);
