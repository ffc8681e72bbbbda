#pragma once
// A phone for the Host and Photo screens: the harness, a gateway in the fleet, real photo files
// in a folder of the test's own (Qt's image I/O), a fake camera and fake pictures.

#include "Harness.h"
#include "fleet/Fleet.h"
#include "fleet/Photos.h"
#include "fakes/FakeCamera.h"
#include "fakes/FakePictures.h"
#include "adapters/qt/QtImages.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class PhotosScreensTest : public testing::Test {
protected:
    static constexpr const char* Address = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";

    PhotosScreensTest() : images(folder.path()) {
        Images::Install(&images);
        PhotosReset();
        Fleet::add(Address, std::nullopt);
        Fleet::rename(Address, "Garage");
    }
    ~PhotosScreensTest() override {
        Images::Install(nullptr);
        PhotosReset();
    }

    // A photo of one colour stored for the gateway, as the Host screen stores one.
    std::string addPhoto(const QColor& colour, int width = 400, int height = 300) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const auto name = PhotosSave(std::make_shared<QtImage>(image));
        EXPECT_TRUE(name);
        Fleet::addPhoto(Address, *name);
        return *name;
    }

    static bool Has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // What the window shows, toasts and alerts included.
    std::vector<std::string> shown() { return UiHarness::texts(&ui.window()); }

    UiHarness ui;
    QTemporaryDir folder;
    QtImages images;
    FakeCamera camera;
    FakePictures pictures;
};
