#pragma once
// The camera scanner's rules, apart from its screen: asking for the camera, opening it, running it
// while the screen is visible (starting and stopping away from the main thread), and reading codes
// until the first share code, which goes, as the fleet parsed it, to whoever opened the scanner.
// The screen shows what the scanner says (failure text, hint, preview) and does what it asks
// (leave), nothing more.
//
// A scanner lives on the main thread; every hook it calls runs there.

#include "platform/Camera.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class Scanner {
public:
    enum class State {
        Opening,  // made; the camera is not opened yet
        Failed,   // no working camera: failure() says why, the camera is never started
        Scanning, // the camera runs while the screen is visible and codes are read
        Finished, // a share code was read: nothing more is read, the camera never starts again
    };
    // Takes the share code as Fleet::shared gave it: read once, never parsed again.
    using Done = std::function<void(const nlohmann::json& payload)>;

    // ---- Camera permission ----

    // Runs `block` once the app may use the camera, asking the user first when they have not
    // decided yet (the answer is acted on on the main queue); when the camera is refused or
    // restricted, runs `refused` instead, which shows the alert of RefusedTitle and
    // RefusedMessage.
    static void Allowed(std::function<void()> block, std::function<void()> refused);
    static std::string RefusedTitle();   // "The camera is not allowed"
    static std::string RefusedMessage(); // "Allow the camera for Kerbsentinel in Settings."

    // ---- One scanner screen ----

    // A scanner that calls `done`, once at most, with the first share code it reads.
    explicit Scanner(Done done);
    // Stops the camera if it still runs, and lets it go.
    ~Scanner();
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    // Opens the camera, once, while the screen loads: none on success (the hint asks to hold the
    // camera over the code), or the failure text to show alone: "This phone has no camera on its
    // back." or "The camera could not be opened. Another app may be using it.".
    std::optional<std::string> open();
    // The screen is about to appear: the camera starts, unless it failed or a code was read.
    void appear();
    // The screen is about to disappear: the camera stops.
    void disappear();

    // The texts of the codes seen in one picture. Only the first is looked at: a share code
    // finishes the scanner; any other text makes the hint "That code is not a Kerbsentinel
    // gateway" and scanning goes on. Ignored once finished, and for no texts.
    void read(const std::vector<std::string>& texts);
    // The texts of the codes in a picture file the user opened (none: the file is not a picture
    // that can be read). Read like the camera's, also when the camera failed; a file that cannot
    // be read or holds no code says so in the hint.
    void readPicture(const std::optional<std::vector<std::string>>& texts);

    State state() const { return _state; }
    // The failure text (Failed only), else empty.
    const std::string& failure() const { return _failure; }
    // The text of the hint under the preview; empty while there is none to show (the screen shows
    // no capsule then).
    const std::string& hint() const { return _hint; }

    // ---- What the screen does for the scanner ----

    // The state, failure text or hint changed after open(): show them again.
    void onChange(std::function<void()> changed) { _changed = std::move(changed); }
    // A new preview picture to fill the screen with.
    void onPreview(std::function<void(const std::shared_ptr<const CameraImage>&)> preview) {
        _preview = std::move(preview);
    }
    // A share code was read and the camera is stopping: give a haptic tick and pop the screen
    // (animated). `done` runs right after, with the code; the scanner may be gone by then.
    void onLeave(std::function<void()> leave) { _leave = std::move(leave); }

private:
    struct Pipe;
    // Starts or stops the pipeline in the background, when it is not as last asked.
    static void Pump(const std::shared_ptr<Pipe>& pipe);

    void failed(CameraFailure failure);
    void say(std::string hint);
    void accept(nlohmann::json payload);

    Done _done;
    State _state = State::Opening;
    std::string _failure;
    std::string _hint;
    std::shared_ptr<Pipe> _pipe; // the camera pipeline and its running state
    std::function<void()> _changed;
    std::function<void(const std::shared_ptr<const CameraImage>&)> _preview;
    std::function<void()> _leave;
};
