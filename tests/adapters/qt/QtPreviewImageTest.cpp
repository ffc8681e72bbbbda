// The camera's preview pictures shown as images without a copy, and none for a picture that does
// not hold its pixels.
#include "adapters/qt/QtPreviewImage.h"

#include <gtest/gtest.h>

TEST(QtPreviewImage, ShowsTheCamerasPictureAsItCame) {
    auto picture = std::make_shared<CameraImage>(CameraImage{2, 1, {0xffff0000, 0xff00ff00}});
    QImage image = QtPreviewImage(picture);
    picture.reset(); // the image keeps it
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixel(0, 0), 0xffff0000);
    EXPECT_EQ(image.pixel(1, 0), 0xff00ff00);

    EXPECT_TRUE(QtPreviewImage(nullptr).isNull());
    EXPECT_TRUE(
        QtPreviewImage(std::make_shared<CameraImage>(CameraImage{2, 2, {0, 0, 0}})).isNull());
}
