#pragma once
// Images for core tests: installs itself for its lifetime and keeps files in memory. A picture
// is only its size; a picture file holds the text "picture W H" (what jpeg() makes), anything
// else is not a picture. It counts what it is asked, and fails as told.

#include "platform/Images.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

class FakeImage final : public Image {
public:
    explicit FakeImage(ImageSize size) : _size(size) {}
    ImageSize size() const override { return _size; }

private:
    ImageSize _size;
};

class FakeImages final : public Images {
public:
    FakeImages();
    ~FakeImages() override;
    FakeImages(const FakeImages&) = delete;
    FakeImages& operator=(const FakeImages&) = delete;

    // A picture of the size, and the bytes of a picture file of that size.
    static ImageRef Picture(int width, int height);
    static std::string FileOf(int width, int height);

    ImageRef file(const std::string& path) override;
    ImageRef draw(const Image& image, ImageSize size) override;
    std::optional<std::string> jpeg(const Image& image, int quality) override;
    std::string dataFolder() const override { return "/data"; }
    bool makeFolder(const std::string& path) override;
    bool exists(const std::string& path) override;
    std::optional<std::string> read(const std::string& path) override;
    bool write(const std::string& path, const std::string& bytes) override;
    bool remove(const std::string& path) override;
    std::vector<std::string> filesIn(const std::string& folder) override;

    // The files by path, and the folders made.
    std::map<std::string, std::string> files;
    std::vector<std::string> folders;
    // Every path asked to be read, and every size drawn, in order.
    std::vector<std::string> reads;
    std::vector<ImageSize> draws;
    // The quality of the last encoding.
    int quality = -1;
    // Fault knobs: drawing gives none (a corrupt file), encoding gives none, writing fails.
    bool failDraw = false;
    bool failJpeg = false;
    bool failWrite = false;

private:
    std::mutex _lock; // saves run on a background thread in the screens' tests
};
