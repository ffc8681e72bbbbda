#include "platform/qt/QtCamera.h"

#include "platform/Queue.h"
#include "platform/qt/QtFrameReader.h"

#include <QCamera>
#include <QCameraDevice>
#include <QImage>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QThread>
#include <QVideoSink>
#include <atomic>
#include <cstring>

namespace {

// One capture pipeline. Made, used and released on the main thread; the capture objects are made,
// driven and deleted on the capture thread, and frames arrive there.
class QtCameraSession final : public CameraSession {
public:
    explicit QtCameraSession(const QCameraDevice& device);
    ~QtCameraSession() override;

    // Whether the camera was set up without an error.
    bool ready() const { return _ready; }

    void startRunning() override {
        onCaptureThread([this] { _camera->start(); });
    }
    void stopRunning() override {
        onCaptureThread([this] { _camera->stop(); });
    }

private:
    // Runs the work on the capture thread and waits for it; never called from that thread.
    template <class Work>
    void onCaptureThread(Work work) {
        QMetaObject::invokeMethod(_capture, work, Qt::BlockingQueuedConnection);
    }
    void frame(const QVideoFrame& frame);   // on the capture thread
    void preview(const QVideoFrame& frame); // on the capture thread

    QObject _main; // on the main thread: receives what the capture thread reports
    QtFrameReader _reader;
    QThread _thread;
    QObject* _capture = nullptr; // on the capture thread: owns the capture objects
    QCamera* _camera = nullptr;
    bool _ready = false;
    std::atomic<bool> _showing{false}; // a preview picture is on its way to the main thread
};

QtCameraSession::QtCameraSession(const QCameraDevice& device)
    : _reader([this](const std::vector<std::string>& texts) { deliverCodes(texts); }) {
    _thread.setObjectName("camera");
    _capture = new QObject;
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
        _ready = _camera->isAvailable() && _camera->error() == QCamera::NoError;
    });
}

QtCameraSession::~QtCameraSession() {
    onCaptureThread([this] {
        _camera->stop();
        delete _capture;
    });
    _thread.quit();
    _thread.wait();
}

void QtCameraSession::frame(const QVideoFrame& frame) {
    if (!frame.isValid()) return;
    _reader.offer(frame);
    preview(frame);
}

void QtCameraSession::preview(const QVideoFrame& frame) {
    // One picture at a time: frames that come while one is on its way are not shown. It is
    // converted on the main thread, where Qt may use the graphics context for it.
    if (_showing.exchange(true)) return;
    QMetaObject::invokeMethod(
        &_main,
        [this, frame] {
            _showing = false;
            const QImage image = frame.toImage().convertToFormat(QImage::Format_RGB32);
            if (image.isNull()) return;
            auto picture = std::make_shared<CameraImage>();
            picture->width = image.width();
            picture->height = image.height();
            picture->pixels.resize(static_cast<std::size_t>(image.width()) * image.height());
            for (int y = 0; y < image.height(); ++y)
                std::memcpy(picture->pixels.data() + static_cast<std::size_t>(y) * image.width(),
                            image.constScanLine(y), static_cast<std::size_t>(image.width()) * 4);
            deliverPreview(picture);
        },
        Qt::QueuedConnection);
}

QCameraDevice BackCamera() {
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    for (const QCameraDevice& device : devices)
        if (device.position() == QCameraDevice::BackFace) return device;
    return QMediaDevices::defaultVideoInput();
}

} // namespace

CameraAuthorization QtCamera::authorizationStatus() const {
    return CameraAuthorization::Authorized;
}

void QtCamera::requestAccess(std::function<void(bool granted)> answer) {
    Queue::Main().async([answer = std::move(answer)] {
        if (answer) answer(true);
    });
}

CameraOpened QtCamera::open() {
    // Asked on the main thread, so that QtMultimedia's device list lives there
    const QCameraDevice device = BackCamera();
    if (device.isNull()) return {nullptr, CameraFailure::NoDevice};
    auto session = std::make_shared<QtCameraSession>(device);
    if (!session->ready()) return {nullptr, CameraFailure::Busy};
    return {session, CameraFailure::None};
}

void QtCameraInstall() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    static QtCamera camera;
    Camera::Install(&camera);
}
