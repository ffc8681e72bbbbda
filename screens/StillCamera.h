#pragma once
// The camera taking a photo of the host vehicle, inside the phone window: the live picture of
// the back camera filling the screen, a shutter button and "Cancel". The photo taken is handed,
// at the camera's full size, to whoever opened it, and the screen closes. The pipeline starts and
// stops away from the main thread. Main thread only.

#include "platform/Camera.h"
#include "ui/Screen.h"

#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class UiLabel;

class StillCamera final : public UiScreen {
    Q_OBJECT

public:
    using Taken = std::function<void(const ImageRef& photo)>;

    // Shows the opened pipeline (or the reason it could not be opened).
    StillCamera(CameraOpened opened, Taken taken);
    ~StillCamera() override;

    // Takes the photo, as the shutter button does.
    void shoot();

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void failed(CameraFailure failure);
    void layout();

    std::shared_ptr<CameraSession> _session;
    CameraFailure _failure;
    Taken _taken;
    bool _shooting = false;
    QPointer<QLabel> _preview;
    QPointer<UiLabel> _message;
    QPointer<QWidget> _shutter;
    QPointer<QWidget> _cancel;
};
