#pragma once
// The real camera on QtMultimedia: a QCamera feeding a QVideoSink through a QMediaCaptureSession,
// its frames read for QR codes by QtFrameReader (or still photos taken with QImageCapture) and
// shown as preview pictures; picture files are read for codes with the same reader. It only
// translates: the scanner's rules live in qr/Scanner.h.
//
// The capture objects live on a thread of their own, so that starting and stopping them (which
// open and close the device and may take a while) never run on the main thread; codes, preview
// pictures and failures come back to the main thread.

#include "adapters/qt/QtCameraPlugin.h"
#include "adapters/qt/QtCameraSession.h"
#include "platform/Camera.h"

class QtCamera final : public Camera {
public:
    // Picks Qt's FFmpeg backend unless QT_MEDIA_BACKEND says otherwise, so make it before anything
    // else uses QtMultimedia: on Linux it reads V4L2 devices with nothing more installed, where
    // the GStreamer backend would need the GStreamer plugin packages as well.
    explicit QtCamera(QtCameraNeeds needs);

    // On Linux and other desktops the system has no camera permission that an app could ask for
    // (and Qt 6.4 has no permission API): whoever may open the video device may use it. So the
    // camera counts as allowed, and asking answers yes.
    CameraAuthorization authorizationStatus() const override;
    void requestAccess(std::function<void(bool granted)> answer) override;
    // The back camera, else the system's default one; NoDevice when there is none, Busy when it
    // cannot be set up.
    CameraOpened open() override;
    // The same camera, taking still photos instead of reading codes.
    CameraOpened openStills() override;
    // With QrReadPictureFile, in the program's background.
    void readPicture(const std::string& path, PictureRead done) override;

private:
    CameraOpened open(QtCameraSession::Purpose purpose);

    QtCameraNeeds _needs;
};
