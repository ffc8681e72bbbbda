#pragma once
// Small pictures of picture files, for a grid: decoded away from the main thread on a pool of
// their own, the JPEG decoder scaling while it decodes, and handed to the main thread one by one
// as each is ready, in the order asked. The pool has at most two threads and leaves one core to
// the main thread, so the screen keeps drawing while pictures arrive; the app's shared
// background queue stays free for other work.
//
// Threads: made, used and destroyed on the main thread. `arrived` runs there, never after
// cancel() or the destructor.

#include <QImage>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class Thumbnails final : public QObject {
    Q_OBJECT

public:
    // The small picture of the file at the index, or a null image when the file cannot be read
    // or decoded.
    using Arrived = std::function<void(std::size_t index, const QImage& picture)>;

    // Pictures are decoded with `pixels` on their shorter side (a smaller picture as it is).
    Thumbnails(int pixels, Arrived arrived);
    // Drops what is not decoded yet and waits for the decodes under way (one per thread at most).
    ~Thumbnails() override;
    Thumbnails(const Thumbnails&) = delete;
    Thumbnails& operator=(const Thumbnails&) = delete;

    // Decodes the files' small pictures in order, in place of any asked before.
    void load(const std::vector<std::string>& paths);
    // Drops every picture not handed over yet; decodes under way end unseen.
    void cancel();
    // How many of the last load's pictures have been handed over.
    std::size_t arrivedCount() const { return _arrivedCount; }

private:
    void deliver(unsigned load, std::size_t index, const QImage& picture);

    int _pixels;
    Arrived _arrived;
    // Counts loads and cancels: a picture of an earlier one is dropped, decoded or not
    std::atomic<unsigned> _load{0};
    std::size_t _arrivedCount = 0;
    QThreadPool _pool;
};
