#pragma once
// The real camera as a Qt plugin (libks_camera.so), so that QtMultimedia, its backend and the QR
// reader (ZXing) load only when the camera or a picture of a code is first used. The plugin calls
// nothing of the program's: what the camera needs of it is handed over when the camera is made.

#include "platform/Camera.h"

#include <QtPlugin>
#include <functional>

class QImage;

// What the camera calls in the program that uses it.
struct QtCameraNeeds {
    // Runs the block on the program's main queue, for answers that come on it.
    std::function<void(std::function<void()> block)> async;
    // Runs `work` away from the main thread, then `then` on the program's main queue.
    std::function<void(std::function<void()> work, std::function<void()> then)> background;
    // The program's picture of a still photo, on the main thread.
    std::function<ImageRef(const QImage& photo)> photo;
};

// The plugin's one entry point.
class QtCameraMaker {
public:
    virtual ~QtCameraMaker() = default;
    // The camera, made on the first call with those needs (later calls give the same camera);
    // it lives as long as the plugin is loaded. On the main thread.
    virtual Camera& camera(QtCameraNeeds needs) = 0;
};

#define QtCameraMaker_iid "org.kerbsentinel.Kerbsentinel.QtCameraMaker/1"
Q_DECLARE_INTERFACE(QtCameraMaker, QtCameraMaker_iid)
