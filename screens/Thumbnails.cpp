#include "screens/Thumbnails.h"

#include "platform/Images.h"
#include "adapters/qt/QtImages.h"

#include <QMetaObject>
#include <QThread>
#include <algorithm>

namespace {

// The size with `pixels` on its shorter side, or the size itself when it is smaller.
ImageSize Reduced(ImageSize size, int pixels) {
    const int shorter = std::min(size.width, size.height);
    if (shorter <= pixels) return size;
    const double factor = double(pixels) / shorter;
    return {std::max(1, int(size.width * factor + 0.5)),
            std::max(1, int(size.height * factor + 0.5))};
}

// The file's small picture; null when it cannot be read. Runs on a pool thread.
QImage Decode(const std::string& path, int pixels) {
    Images& images = Images::Installed();
    const ImageRef file = images.file(path);
    if (!file) return {};
    return QtImages::Pixels(images.draw(*file, Reduced(file->size(), pixels)));
}

} // namespace

Thumbnails::Thumbnails(int pixels, Arrived arrived)
    : _pixels(pixels), _arrived(std::move(arrived)) {
    // Two decoders at most, and never every core: the main thread draws the grid meanwhile
    _pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 2));
    _pool.setExpiryTimeout(2000);
}

Thumbnails::~Thumbnails() {
    cancel();
    _pool.waitForDone();
}

void Thumbnails::load(const std::vector<std::string>& paths) {
    cancel();
    const unsigned load = _load.load();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        _pool.start([this, load, i, path = paths[i]] {
            if (_load.load() != load) return;
            const QImage picture = Decode(path, _pixels);
            if (_load.load() != load) return;
            // Queued to the main thread; dropped there when this is gone (the destructor waits
            // for this job, so `this` is still alive here)
            QMetaObject::invokeMethod(
                this, [this, load, i, picture] { deliver(load, i, picture); },
                Qt::QueuedConnection);
        });
    }
}

void Thumbnails::cancel() {
    ++_load;
    _arrivedCount = 0;
    _pool.clear();
}

void Thumbnails::deliver(unsigned load, std::size_t index, const QImage& picture) {
    if (load != _load.load()) return;
    ++_arrivedCount;
    if (_arrived) _arrived(index, picture);
}
