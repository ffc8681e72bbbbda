#include "qr/Scanner.h"

#include "fleet/Fleet.h"
#include "platform/Queue.h"
#include "texts/Text.h"

#include <utility>

// The pipeline and what it was last told. Starting and stopping block, so they run in the
// background, one at a time: a wish made while one runs is carried out after it, so that the
// camera ends in the state last asked for even when the screen comes and goes quickly. The pipe
// outlives its scanner until the camera has stopped.
struct Scanner::Pipe {
    std::shared_ptr<CameraSession> session;
    bool wanted = false;  // running, as last asked
    bool running = false; // running, as last done
    bool busy = false;    // a start or stop is under way
};

void Scanner::Pump(const std::shared_ptr<Pipe>& pipe) {
    if (!pipe->session || pipe->busy || pipe->wanted == pipe->running) return;
    pipe->busy = true;
    const bool start = pipe->wanted;
    // The work holds the session through `then`, which the queue keeps until the work is done
    CameraSession* session = pipe->session.get();
    Queue::Main().background(
        [session, start] { start ? session->startRunning() : session->stopRunning(); },
        [pipe, start] {
            pipe->busy = false;
            pipe->running = start;
            Pump(pipe);
        });
}

// ---- Camera permission ----

void Scanner::Allowed(std::function<void()> block, std::function<void()> refused) {
    Camera& camera = Camera::Installed();
    switch (camera.authorizationStatus()) {
    case CameraAuthorization::Authorized:
        if (block) block();
        return;
    case CameraAuthorization::NotDetermined:
        camera.requestAccess(
            [block = std::move(block), refused = std::move(refused)](bool granted) {
                if (granted && block) block();
                if (!granted && refused) refused();
            });
        return;
    case CameraAuthorization::Denied:
    case CameraAuthorization::Restricted:
        if (refused) refused();
        return;
    }
}

std::string Scanner::RefusedTitle() {
    return KitText("The camera is not allowed");
}

std::string Scanner::RefusedMessage() {
    return KitText("Allow the camera for Kerbsentinel in Settings.");
}

// ---- One scanner screen ----

Scanner::Scanner(Done done) : _done(std::move(done)), _pipe(std::make_shared<Pipe>()) {}

Scanner::~Scanner() {
    if (_pipe->session) _pipe->session->setHandlers({});
    _pipe->wanted = false;
    // On a later turn: the scanner may be going inside one of the pipeline's own handlers
    Queue::Main().async([pipe = std::move(_pipe)] { Pump(pipe); });
}

std::optional<std::string> Scanner::open() {
    if (_state != State::Opening) {
        if (_state == State::Failed) return _failure;
        return std::nullopt;
    }
    CameraOpened opened = Camera::Installed().open();
    if (!opened.session) {
        failed(opened.failure);
        return _failure;
    }
    _pipe->session = std::move(opened.session);
    _pipe->session->setHandlers({
        .codes = [this](const std::vector<std::string>& texts) { read(texts); },
        .preview =
            [this](const std::shared_ptr<const CameraImage>& image) {
                if (auto preview = _preview) preview(image);
            },
        .failed =
            [this](CameraFailure failure) {
                if (_state != State::Scanning) return;
                failed(failure);
                if (auto changed = _changed) changed();
            },
    });
    _state = State::Scanning;
    _hint = KitText("Hold the camera over the QR code on the other phone");
    return std::nullopt;
}

void Scanner::appear() {
    if (_state != State::Scanning) return;
    _pipe->wanted = true;
    Pump(_pipe);
}

void Scanner::disappear() {
    _pipe->wanted = false;
    Pump(_pipe);
}

void Scanner::read(const std::vector<std::string>& texts) {
    if (_state == State::Finished || texts.empty()) return;
    // Only the first code of a picture is looked at
    const std::string& text = texts.front();
    std::optional<nlohmann::json> payload = Fleet::shared(text);
    if (!payload) {
        say(KitText("That code is not a Kerbsentinel gateway"));
        return;
    }
    accept(std::move(*payload));
}

void Scanner::readPicture(const std::optional<std::vector<std::string>>& texts) {
    if (_state == State::Finished) return;
    if (!texts)
        say(KitText("That file is not a picture that can be read"));
    else if (texts->empty())
        say(KitText("There is no QR code in that picture"));
    else
        read(*texts);
}

// ---- Steps ----

void Scanner::failed(CameraFailure failure) {
    _state = State::Failed;
    _failure = failure == CameraFailure::NoDevice
                   ? KitText("This phone has no camera on its back.")
                   : KitText("The camera could not be opened. Another app may be using it.");
    _hint.clear();
    disappear();
}

void Scanner::say(std::string hint) {
    _hint = std::move(hint);
    if (auto changed = _changed) changed();
}

void Scanner::accept(nlohmann::json payload) {
    _state = State::Finished;
    disappear();
    // The screen may go while it leaves: what follows needs nothing of the scanner
    Done done = std::exchange(_done, nullptr);
    if (auto leave = _leave) leave();
    if (done) done(payload);
}
