#pragma once
// The images seam: pictures the platform decodes, scales and encodes, and the files they live in.
// The core sees a picture only as an Image with its size; its pixels stay with the platform. The
// app installs Qt's (adapters/qt/QtImages.h), core tests a fake (fakes/FakeImages.h).
//
// Threads: every operation may run on any thread, several at a time (photos are stored in the
// background while the main thread reads others); implementations keep no shared mutable state
// beyond what they lock themselves.

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A size in pixels.
struct ImageSize {
    int width = 0;
    int height = 0;
    bool operator==(const ImageSize&) const = default;
};

// A picture held by the platform: pixels in memory, or a picture file decoded only when it is
// drawn. Its size is the upright one (a file's orientation mark already applied).
class Image {
public:
    virtual ~Image() = default;
    virtual ImageSize size() const = 0;
};
using ImageRef = std::shared_ptr<const Image>;

class Images {
public:
    virtual ~Images() = default;

    // ---- Pictures ----
    // The picture in the file, not yet decoded: its header is read for its upright size. None
    // when the file cannot be read or holds no picture the platform knows.
    virtual ImageRef file(const std::string& path) = 0;
    // The picture drawn upright and stretched to exactly `size` into an opaque bitmap. A file is
    // decoded straight to about that size. None for an empty size, or when the picture cannot be
    // decoded (a corrupt or truncated file, more pixels than the platform's memory limit).
    virtual ImageRef draw(const Image& image, ImageSize size) = 0;
    // The picture as JPEG bytes at the quality (0…100); none when encoding fails.
    virtual std::optional<std::string> jpeg(const Image& image, int quality) = 0;

    // ---- Files ----
    // The app's own data folder (the photos folder lives in it).
    virtual std::string dataFolder() const = 0;
    // Makes the folder with any missing parents; false when it is not there afterwards.
    virtual bool makeFolder(const std::string& path) = 0;
    // True when a file or folder is at the path.
    virtual bool exists(const std::string& path) = 0;
    // The bytes of the file, as they are; none when it cannot be read.
    virtual std::optional<std::string> read(const std::string& path) = 0;
    // Writes the bytes to the file through a temporary file, so the file is whole or not there;
    // false when that fails (a full disk, a folder that cannot be written).
    virtual bool write(const std::string& path, const std::string& bytes) = 0;
    // Removes the file; false when there was none or it could not be removed.
    virtual bool remove(const std::string& path) = 0;
    // The names of the files in the folder (not its folders), in no particular order; none when
    // there is no such folder.
    virtual std::vector<std::string> filesIn(const std::string& folder) = 0;

    // The installed images. Until some are installed: a platform that reads, decodes and writes
    // nothing.
    static Images& Installed();
    // Installs the images; the caller keeps them alive while installed. nullptr goes back to none.
    static void Install(Images* images);
};
