/*
 * Imitates image files without pixels: a picture is the text "picture", a width and a height,
 * which jpeg() makes, write() stores under a path and file() parses back into an image of that
 * size. One lock guards the stored files and the records of calls, so the methods that take it can
 * be called from several threads.
 */
#include "fakes/FakeImages.h"

#include <sstream>

FakeImages::FakeImages() {
    Images::Install(this);
}

FakeImages::~FakeImages() {
    Images::Install(nullptr);
}

ImageRef FakeImages::Picture(int width, int height) {
    return std::make_shared<FakeImage>(ImageSize{width, height});
}

std::string FakeImages::FileOf(int width, int height) {
    return "picture " + std::to_string(width) + " " + std::to_string(height);
}

ImageRef FakeImages::file(const std::string& path) {
    std::lock_guard lock(_lock);
    // Recorded before the lookup, so failed reads count too.
    reads.push_back(path);
    const auto found = files.find(path);
    if (found == files.end()) return nullptr;
    std::istringstream in(found->second);
    std::string word;
    ImageSize size;
    // "picture 40 30" gives a 40 x 30 image; other text gives none, though exists() is true for
    // it.
    if (!(in >> word >> size.width >> size.height) || word != "picture") return nullptr;
    return std::make_shared<FakeImage>(size);
}

ImageRef FakeImages::draw(const Image&, ImageSize size) {
    std::lock_guard lock(_lock);
    draws.push_back(size);
    // A refused size is already in `draws`.
    if (failDraw || size.width < 1 || size.height < 1) return nullptr;
    return std::make_shared<FakeImage>(size);
}

std::optional<std::string> FakeImages::jpeg(const Image& image, int quality) {
    std::lock_guard lock(_lock);
    this->quality = quality;
    if (failJpeg) return std::nullopt;
    return FileOf(image.size().width, image.size().height);
}

bool FakeImages::makeFolder(const std::string& path) {
    std::lock_guard lock(_lock);
    // Only recorded: write() needs no folder made first.
    folders.push_back(path);
    return true;
}

bool FakeImages::exists(const std::string& path) {
    std::lock_guard lock(_lock);
    return files.count(path) > 0;
}

std::optional<std::string> FakeImages::read(const std::string& path) {
    std::lock_guard lock(_lock);
    const auto file = files.find(path);
    if (file == files.end()) return std::nullopt;
    return file->second;
}

bool FakeImages::write(const std::string& path, const std::string& bytes) {
    std::lock_guard lock(_lock);
    if (failWrite) return false;
    files[path] = bytes;
    return true;
}

bool FakeImages::remove(const std::string& path) {
    std::lock_guard lock(_lock);
    return files.erase(path) > 0;
}

std::vector<std::string> FakeImages::filesIn(const std::string& folder) {
    std::lock_guard lock(_lock);
    std::vector<std::string> names;
    const std::string prefix = folder + "/";
    for (const auto& [path, bytes] : files) {
        // For folder "a", "a/b.jpg" gives "b.jpg", "a/c/d.jpg" is skipped as deeper, and the slash
        // in the prefix keeps "ab/x.jpg" out.
        if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos)
            names.push_back(path.substr(prefix.size()));
    }
    return names;
}
