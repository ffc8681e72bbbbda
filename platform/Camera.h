#pragma once
// The camera seam: the phone's permission to use the camera, and a capture pipeline on its back
// camera that recognises QR codes or takes still photos, and the same reading of codes in a
// picture file. The app installs the real camera (adapters/qt/QtCamera.h), tests a fake one
// (fakes/FakeCamera.h). Everything a pipeline reports arrives on the main queue; only starting and
// stopping it block, so callers run those away from the main thread.

#include "platform/Images.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Whether the user lets the app use the camera.
enum class CameraAuthorization { NotDetermined, Restricted, Denied, Authorized };

// Why a pipeline could not be opened or stopped working.
enum class CameraFailure {
    None,
    NoDevice, // the phone has no camera on its back
    Busy,     // the camera could not be opened (another app may hold it) or failed while running
};

// One preview picture: width x height pixels, row by row, each 0xffRRGGBB (the memory layout of
// a 32-bit RGB image).
struct CameraImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The handlers a pipeline reports to. Each is optional; all run on the main queue.
struct CameraHandlers {
    // The texts of the QR codes recognised in one picture, in the order found; never empty.
    std::function<void(const std::vector<std::string>& texts)> codes;
    // The latest picture; pictures may be skipped while the previous one is still being shown.
    std::function<void(const std::shared_ptr<const CameraImage>& image)> preview;
    // The pipeline stopped working after it was opened, or a still photo could not be taken.
    std::function<void(CameraFailure failure)> failed;
    // A still photo taken by capture(), upright at the camera's full size.
    std::function<void(const ImageRef& photo)> photo;
};

// A capture pipeline on the back camera, made by Camera::open(). Release it on the main thread,
// and not from inside one of its own handlers.
class CameraSession {
public:
    virtual ~CameraSession() = default;

    // Start and stop capturing. Both block until done, so they are called away from the main
    // thread, one at a time; starting a running or stopping a stopped pipeline does nothing.
    virtual void startRunning() = 0;
    virtual void stopRunning() = 0;
    // Takes a still photo while running, on a pipeline made by openStills(); it comes to the
    // photo handler, or a failure to the failed one. Returns at once, on the main thread.
    virtual void capture() {}

    // Replaces the handlers; on the main thread. Reports already on their way go to the new ones.
    void setHandlers(CameraHandlers handlers) { _handlers = std::move(handlers); }

protected:
    // For implementations, on the main thread: each calls its handler when one is set. A handler
    // may replace the handlers while it runs, so each is copied before it runs. Defined here, so
    // that a camera built as a plugin carries them itself.
    void deliverCodes(const std::vector<std::string>& texts) const {
        if (auto handler = _handlers.codes) handler(texts);
    }
    void deliverPreview(const std::shared_ptr<const CameraImage>& image) const {
        if (auto handler = _handlers.preview) handler(image);
    }
    void deliverFailure(CameraFailure failure) const {
        if (auto handler = _handlers.failed) handler(failure);
    }
    void deliverPhoto(const ImageRef& photo) const {
        if (auto handler = _handlers.photo) handler(photo);
    }

private:
    CameraHandlers _handlers;
};

// What Camera::open() gives: a pipeline, or the reason there is none.
struct CameraOpened {
    std::shared_ptr<CameraSession> session;
    CameraFailure failure = CameraFailure::None;
};

// The phone's camera.
class Camera {
public:
    virtual ~Camera() = default;

    virtual CameraAuthorization authorizationStatus() const = 0;
    // Asks the user when they have not decided yet; the answer (true: allowed) comes on the main
    // queue. When they have decided, answers at once with that decision, also on the main queue.
    virtual void requestAccess(std::function<void(bool granted)> answer) = 0;
    // Makes a pipeline on the back camera that recognises QR codes only, not yet running.
    virtual CameraOpened open() = 0;
    // Makes a pipeline on the back camera that shows previews and takes still photos, reading no
    // codes, not yet running.
    virtual CameraOpened openStills() = 0;
    // Reads the QR codes in the picture file at `path` away from the main thread, for a phone
    // whose camera cannot face the other phone: `done` gets their texts, in the order found, on
    // the main queue; none when the file cannot be read as a picture, empty when it holds no code.
    // On the main thread.
    using PictureRead = std::function<void(std::optional<std::vector<std::string>> texts)>;
    virtual void readPicture(const std::string& path, PictureRead done) = 0;

    // The installed camera. Until one is installed: a phone without a camera, which the user
    // lets the app use.
    static Camera& Installed();
    // Installs the camera; the caller keeps it alive while installed. nullptr goes back to none.
    static void Install(Camera* camera);
};
