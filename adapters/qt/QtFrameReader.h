#pragma once
// Reading QR codes in camera frames: each frame is turned into 8-bit luminance and read on a
// worker thread of its own; frames that come while a reading runs are dropped, so a slow reading
// never holds up the camera or piles frames up. What is found comes back on the main thread.

#include "adapters/zxing/Reader.h"

#include <QObject>
#include <QThreadPool>
#include <QVideoFrame>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

// The luminance of a frame: its Y plane as it stands for the YUV formats, otherwise the frame
// converted to grey. Empty for a frame that cannot be read.
QrLuminance QtFrameLuminance(const QVideoFrame& frame);

class QtFrameReader {
public:
    using Found = std::function<void(const std::vector<std::string>& texts)>;
    using Decode = std::function<std::vector<std::string>(const QrLuminance& picture)>;

    // `found` runs on the thread that makes the reader (the main thread) with the texts of each
    // frame that held codes. `decode` reads a picture (QrRead unless a test replaces it).
    explicit QtFrameReader(Found found, Decode decode = QrRead);
    // Waits for a running reading; what it finds is not reported.
    ~QtFrameReader();
    QtFrameReader(const QtFrameReader&) = delete;
    QtFrameReader& operator=(const QtFrameReader&) = delete;

    // From any thread: reads the frame in the background, unless a reading runs (false: the
    // frame is dropped).
    bool offer(const QVideoFrame& frame);

private:
    Found _found;
    Decode _decode;
    std::atomic<bool> _busy{false};
    QObject _main;     // on the main thread: receives what was found
    QThreadPool _pool; // one worker
};
