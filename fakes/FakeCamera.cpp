/*
 * Turns a test's direct calls into camera reports that arrive later: state is checked or changed
 * at once, and the report itself waits on the main queue, so a test must let that queue run before
 * it sees a result. A successful open puts a new session in `session`, and the test feeds its
 * pipeline through that.
 */
#include "fakes/FakeCamera.h"

#include "platform/Queue.h"

void FakeCameraSession::startRunning() {
    _calls.push_back("start");
    _running = true;
}

void FakeCameraSession::stopRunning() {
    _calls.push_back("stop");
    _running = false;
}

void FakeCameraSession::feed(std::vector<std::string> texts) {
    // Checked when fed, not when delivered: texts already queued still go to deliverCodes() after
    // a stopRunning().
    if (!_running || texts.empty()) return;
    Queue::Main().async([this, texts = std::move(texts)] { deliverCodes(texts); });
}

void FakeCameraSession::feedPreview(CameraImage image) {
    if (!_running) return;
    auto shared = std::make_shared<const CameraImage>(std::move(image));
    Queue::Main().async([this, shared] { deliverPreview(shared); });
}

// Unlike the other feeds, needs neither a running session nor an earlier capture().
void FakeCameraSession::feedPhoto(ImageRef photo) {
    Queue::Main().async([this, photo = std::move(photo)] { deliverPhoto(photo); });
}

void FakeCameraSession::fail(CameraFailure failure) {
    Queue::Main().async([this, failure] { deliverFailure(failure); });
}

FakeCamera::FakeCamera() {
    Camera::Install(this);
}

FakeCamera::~FakeCamera() {
    // Another camera installed since then stays in place.
    if (&Camera::Installed() == this) Camera::Install(nullptr);
}

void FakeCamera::requestAccess(std::function<void(bool)> answer) {
    // Only the first question counts: with `grants` false it sets Denied and `requests` to 1, and
    // a second call answers false with `requests` still 1.
    if (authorization == CameraAuthorization::NotDetermined) {
        ++requests;
        authorization = grants ? CameraAuthorization::Authorized : CameraAuthorization::Denied;
    }
    Queue::Main().async(
        [answer = std::move(answer), granted = authorization == CameraAuthorization::Authorized] {
            if (answer) answer(granted);
        });
}

CameraOpened FakeCamera::open() {
    // A failed open leaves `session` as it was.
    if (failure != CameraFailure::None) return {nullptr, failure};
    session = std::make_shared<FakeCameraSession>();
    return {session, CameraFailure::None};
}

CameraOpened FakeCamera::openStills() {
    CameraOpened opened = open();
    if (session) session->stills = true;
    return opened;
}

void FakeCamera::readPicture(const std::string& path, PictureRead done) {
    std::optional<std::vector<std::string>> texts;
    // An unknown path gives no value, while a picture without codes gives an empty list.
    if (const auto found = pictures.find(path); found != pictures.end()) texts = found->second;
    Queue::Main().async([done = std::move(done), texts = std::move(texts)] {
        if (done) done(texts);
    });
}
