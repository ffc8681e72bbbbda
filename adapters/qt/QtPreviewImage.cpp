#include "adapters/qt/QtPreviewImage.h"

#include <climits>

QImage QtPreviewImage(const std::shared_ptr<const CameraImage>& picture) {
    if (!picture || picture->width <= 0 || picture->height <= 0 || picture->width > INT_MAX / 4 ||
        picture->pixels.size() < static_cast<std::size_t>(picture->width) * picture->height)
        return {};
    auto* kept = new std::shared_ptr<const CameraImage>(picture);
    return QImage(
        reinterpret_cast<const uchar*>(picture->pixels.data()), picture->width, picture->height,
        picture->width * 4, QImage::Format_RGB32,
        [](void* kept) { delete static_cast<std::shared_ptr<const CameraImage>*>(kept); }, kept);
}
