/*
 * Builds the capture objects on their own thread and carries what they report to the main thread.
 * Setup, start, stop and teardown wait for the capture thread, while a photo request is only
 * queued there. A valid frame goes through frame() to the code reader, on a pipeline for codes,
 * and to preview(). Pictures, photos and failures cross over through _main, so they are delivered
 * on the main thread.
 */
#include "adapters/qt/QtCameraSession.h"

#include <QCamera>
#include <QImage>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QVideoSink>
#include <cstring>

QtCameraSession::QtCameraSession(const QCameraDevice& device, Purpose purpose,
                                 const QtCameraNeeds& needs)
    : _photo(needs.photo),
      _reader([this](const std::vector<std::string>& texts) { deliverCodes(texts); }),
      _purpose(purpose) {
    _thread.setObjectName("camera");
    _capture = new QObject;
    // moveToThread() needs an object without a parent. The objects made under it later are created
    // on the capture thread, so they live there too.
    _capture->moveToThread(&_thread);
    _thread.start();

    onCaptureThread([this, device] {
        _camera = new QCamera(device, _capture);
        auto* session = new QMediaCaptureSession(_capture);
        auto* sink = new QVideoSink(_capture);
        session->setCamera(_camera);
        session->setVideoSink(sink);
        QObject::connect(
            sink, &QVideoSink::videoFrameChanged, _capture,
            [this](const QVideoFrame& frame) { this->frame(frame); }, Qt::DirectConnection);
        // An error after opening (the device is taken or goes away) stops the scanner
        QObject::connect(_camera, &QCamera::errorOccurred, &_main,
                         [this] { deliverFailure(CameraFailure::Busy); });
        if (_purpose == Purpose::Stills) addStills(session);
        // Written while the constructor waits, so ready() can read it afterwards without a lock.
        _ready = _camera->isAvailable() && _camera->error() == QCamera::NoError;
    });
}

QtCameraSession::~QtCameraSession() {
    // QObjects are deleted on the thread they live on, so this must run before the event loop
    // ends. The camera, session and sink go with _capture, their parent.
    onCaptureThread([this] {
        _camera->stop();
        delete _capture;
    });
    _thread.quit();
    // Once the thread has ended no frame can reach _reader or _main, which are destroyed after
    // this body.
    _thread.wait();
}

void QtCameraSession::startRunning() {
    onCaptureThread([this] { _camera->start(); });
}

void QtCameraSession::stopRunning() {
    onCaptureThread([this] { _camera->stop(); });
}

void QtCameraSession::capture() {
    // A request still queued at destruction runs before the teardown, which is queued behind it.
    QMetaObject::invokeMethod(
        _capture,
        [this] {
            if (!_stills || !_stills->isReadyForCapture() || _stills->capture() < 0)
                QMetaObject::invokeMethod(
                    &_main, [this] { deliverFailure(CameraFailure::Busy); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void QtCameraSession::addStills(QMediaCaptureSession* session) {
    _stills = new QImageCapture(_capture);
    session->setImageCapture(_stills);
    // The photo is handed over as it is; the photo store scales it in the background
    QObject::connect(_stills, &QImageCapture::imageCaptured, &_main,
                     [this](int, const QImage& image) { deliverPhoto(_photo(image)); });
    QObject::connect(_stills, &QImageCapture::errorOccurred, &_main,
                     [this] { deliverFailure(CameraFailure::Busy); });
}

void QtCameraSession::frame(const QVideoFrame& frame) {
    if (!frame.isValid()) return;
    if (_purpose == Purpose::Codes) _reader.offer(frame);
    preview(frame);
}

void QtCameraSession::preview(const QVideoFrame& frame) {
    // One picture at a time: frames that come while one is on its way are not shown. It is
    // converted on the main thread, where Qt may use the graphics context for it.
    if (_showing.exchange(true)) return;
    QMetaObject::invokeMethod(
        &_main,
        [this, frame] {
            // Cleared before the conversion, so one further frame can queue up meanwhile, and an
            // early return below cannot block later previews.
            _showing = false;
            const QImage image = frame.toImage().convertToFormat(QImage::Format_RGB32);
            if (image.isNull()) return;
            auto picture = std::make_shared<CameraImage>();
            picture->width = image.width();
            picture->height = image.height();
            picture->pixels.resize(static_cast<std::size_t>(image.width()) * image.height());
            // Copied row by row because the image's rows may be padded, while the picture's are
            // packed: at width 640, row 2 starts at pixel 1280.
            for (int y = 0; y < image.height(); ++y)
                std::memcpy(picture->pixels.data() + static_cast<std::size_t>(y) * image.width(),
                            image.constScanLine(y), static_cast<std::size_t>(image.width()) * 4);
            deliverPreview(picture);
        },
        Qt::QueuedConnection);
}
