#pragma once
// One capture pipeline of the real camera. It is made, used and released on the main thread; the
// capture objects (QCamera, QMediaCaptureSession, QVideoSink) are made, driven and deleted on a
// capture thread of its own, where frames arrive: they go to a QtFrameReader and, one at a time,
// to the main thread as preview pictures. A pipeline for stills reads no codes; its QImageCapture
// takes photos on the capture thread and hands them to the main thread. Errors of the camera
// are reported as Busy.

#include "adapters/qt/QtCameraPlugin.h"
#include "adapters/qt/QtFrameReader.h"
#include "platform/Camera.h"

#include <QCameraDevice>
#include <QObject>
#include <QThread>
#include <atomic>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;

class QtCameraSession final : public CameraSession {
public:
    enum class Purpose { Codes, Stills };

    // Photos are handed over as the needs' pictures.
    QtCameraSession(const QCameraDevice& device, Purpose purpose, const QtCameraNeeds& needs);
    ~QtCameraSession() override;

    // Whether the camera was set up without an error.
    bool ready() const { return _ready; }

    // Each blocks until the capture thread has done it.
    void startRunning() override;
    void stopRunning() override;
    // Asks the capture thread for a photo and returns at once.
    void capture() override;

private:
    // Runs the work on the capture thread and waits for it; never called from that thread.
    template <class Work>
    void onCaptureThread(Work work) {
        QMetaObject::invokeMethod(_capture, work, Qt::BlockingQueuedConnection);
    }
    void addStills(QMediaCaptureSession* session); // on the capture thread
    void frame(const QVideoFrame& frame);          // on the capture thread
    void preview(const QVideoFrame& frame);        // on the capture thread

    QObject _main; // on the main thread: receives what the capture thread reports
    std::function<ImageRef(const QImage&)> _photo;
    QtFrameReader _reader;
    QThread _thread;
    QObject* _capture = nullptr; // on the capture thread: owns the capture objects
    QCamera* _camera = nullptr;
    QImageCapture* _stills = nullptr; // only on a pipeline for stills
    Purpose _purpose;
    bool _ready = false;
    std::atomic<bool> _showing{false}; // a preview picture is on its way to the main thread
};
