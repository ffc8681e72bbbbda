#include "qr/Scanner.h"

#include "fakes/FakeCamera.h"
#include "fakes/ManualQueue.h"
#include "fleet/Fleet.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A share code as another phone's camera reads it: its address in lower case, with spaces.
const std::string Code = R"(KS1:{"a":" aa:bb:cc:dd:ee:ff ","n":"Garage","k":"4711000"})";
// Codes that are not a gateway's.
const std::string Web = "https://example.com/";
const std::string NoKey = R"(KS1:{"a":"AA:BB:CC:DD:EE:FF","n":"Garage","k":"12"})";
// What the scanner hands on for Code: the code as the fleet parsed it, never its text.
std::string Done() {
    return "done " + Fleet::shared(Code)->dump();
}

const std::string Refusal = "That code is not a Kerbsentinel gateway";
const std::string Hold = "Hold the camera over the QR code on the other phone";

// A main queue whose background work waits until the test lets it run, as a slow camera does;
// everything else goes to the manual queue.
class SlowQueue final : public Queue {
public:
    explicit SlowQueue(ManualQueue& main) : _main(main) { Queue::Install(this); }
    ~SlowQueue() override { Queue::Install(&_main); }

    void after(double seconds, Block block) override { _main.after(seconds, std::move(block)); }
    void async(Block block) override { _main.async(std::move(block)); }
    void background(Block work, Block then) override {
        _jobs.emplace_back(std::move(work), std::move(then));
    }
    double now() const override { return _main.now(); }

    std::size_t waiting() const { return _jobs.size(); }
    // Runs the oldest background work, then what follows it on the main queue.
    void finishOne() {
        auto [work, then] = std::move(_jobs.front());
        _jobs.pop_front();
        work();
        _main.async(std::move(then));
        _main.drain();
    }
    void finishAll() {
        while (!_jobs.empty())
            finishOne();
    }

private:
    ManualQueue& _main;
    std::deque<std::pair<Block, Block>> _jobs;
};

class ScannerTest : public ::testing::Test {
protected:
    // A scanner that records what it asks of its screen.
    std::unique_ptr<Scanner> make() {
        auto scanner = std::make_unique<Scanner>(
            [this](const nlohmann::json& payload) { events.push_back("done " + payload.dump()); });
        scanner->onChange([this] { events.push_back("changed"); });
        scanner->onLeave([this] { events.push_back("leave"); });
        return scanner;
    }
    std::vector<std::string> calls() const {
        return camera.session ? camera.session->calls() : std::vector<std::string>{};
    }

    ManualQueue queue;
    FakeCamera camera;
    std::vector<std::string> events;
};

} // namespace

TEST_F(ScannerTest, TheCameraIsAllowedAtOnceOrAfterAskingElseTheRefusalIsShown) {
    using enum CameraAuthorization;
    struct Case {
        const char* what;
        CameraAuthorization status;
        bool grants;
        std::string atOnce;     // what happened before the main queue ran
        std::string afterwards; // what happened in all
        int requests;
    };
    const Case cases[] = {
        {"allowed", Authorized, false, "block", "block", 0},
        {"not decided, then allowed", NotDetermined, true, "", "block", 1},
        {"not decided, then refused", NotDetermined, false, "", "refused", 1},
        {"refused", Denied, true, "refused", "refused", 0},
        {"restricted", Restricted, true, "refused", "refused", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera.authorization = c.status;
        camera.grants = c.grants;
        camera.requests = 0;
        std::string happened;
        Scanner::Allowed([&] { happened += "block"; }, [&] { happened += "refused"; });
        EXPECT_EQ(happened, c.atOnce);
        queue.drain();
        EXPECT_EQ(happened, c.afterwards);
        EXPECT_EQ(camera.requests, c.requests);
    }
    EXPECT_EQ(Scanner::RefusedTitle(), "The camera is not allowed");
    EXPECT_EQ(Scanner::RefusedMessage(), "Allow the camera for Kerbsentinel in Settings.");
}

TEST_F(ScannerTest, ACameraThatCannotBeOpenedLeavesOnlyItsFailureText) {
    const std::pair<CameraFailure, std::string> cases[] = {
        {CameraFailure::NoDevice, "This phone has no camera on its back."},
        {CameraFailure::Busy, "The camera could not be opened. Another app may be using it."},
    };
    for (const auto& [failure, text] : cases) {
        SCOPED_TRACE(text);
        camera.failure = failure;
        auto scanner = make();
        EXPECT_EQ(scanner->open(), text);
        EXPECT_EQ(scanner->state(), Scanner::State::Failed);
        EXPECT_EQ(scanner->failure(), text);
        EXPECT_EQ(scanner->hint(), ""); // no capsule
        scanner->appear();
        queue.drain();
        EXPECT_EQ(camera.session, nullptr);
    }
}

TEST_F(ScannerTest, TheCameraRunsWhileTheScreenIsVisibleStartedAndStoppedInTheBackground) {
    SlowQueue slow(queue);
    auto scanner = make();
    EXPECT_EQ(scanner->open(), std::nullopt);
    EXPECT_EQ(scanner->state(), Scanner::State::Scanning);
    EXPECT_EQ(scanner->hint(), Hold);
    EXPECT_TRUE(calls().empty());

    scanner->appear();
    EXPECT_TRUE(calls().empty()); // not on the main thread
    slow.finishAll();
    EXPECT_TRUE(camera.session->running());
    scanner->disappear();
    slow.finishAll();
    EXPECT_FALSE(camera.session->running());
    scanner->appear(); // back to the screen
    slow.finishAll();
    EXPECT_EQ(calls(), (std::vector<std::string>{"start", "stop", "start"}));
}

TEST_F(ScannerTest, ComingAndGoingQuicklyEndsWithTheCameraAsLastAsked) {
    SlowQueue slow(queue);
    auto scanner = make();
    scanner->open();

    // Gone again before the camera started: it starts, then stops, never the other way round
    scanner->appear();
    scanner->disappear();
    scanner->appear();
    scanner->disappear();
    EXPECT_EQ(slow.waiting(), 1u);
    slow.finishAll();
    EXPECT_EQ(calls(), (std::vector<std::string>{"start", "stop"}));
    EXPECT_FALSE(camera.session->running());

    // The screen closed while the camera was starting: it is stopped all the same
    scanner->appear();
    scanner.reset();
    slow.finishAll();
    queue.drain();
    slow.finishAll();
    EXPECT_EQ(calls(), (std::vector<std::string>{"start", "stop", "start", "stop"}));
    EXPECT_FALSE(camera.session->running());
}

TEST_F(ScannerTest, OnlyTheFirstCodeOfAPictureCountsAndOnlyAShareCodeIsTaken) {
    auto scanner = make();
    scanner->open();
    scanner->appear();
    queue.drain();

    camera.session->feed({Web, Code}); // the second is not looked at
    queue.drain();
    EXPECT_EQ(events, std::vector<std::string>{"changed"});
    EXPECT_EQ(scanner->hint(), Refusal);

    camera.session->feed({NoKey});
    queue.drain();
    EXPECT_EQ(scanner->hint(), Refusal); // it stays
    EXPECT_EQ(scanner->state(), Scanner::State::Scanning);

    // The share code: the screen leaves, then the code goes out as the fleet parsed it
    events.clear();
    camera.session->feed({Code, Web});
    queue.drain();
    EXPECT_EQ(events, (std::vector<std::string>{"leave", Done()}));
    EXPECT_EQ(scanner->state(), Scanner::State::Finished);
    EXPECT_FALSE(camera.session->running());
}

TEST_F(ScannerTest, AfterAShareCodeNothingIsReadAndTheCameraNeverStartsAgain) {
    auto scanner = make();
    scanner->open();
    scanner->appear();
    queue.drain();
    camera.session->feed({Code});
    camera.session->feed({Code}); // already on its way
    queue.drain();
    EXPECT_EQ(events, (std::vector<std::string>{"leave", Done()}));

    // Returning to the screen
    scanner->disappear();
    scanner->appear();
    queue.drain();
    camera.session->feed({Web});
    scanner->read({Code});
    queue.drain();
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(calls(), (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(scanner->hint(), Hold);
}

TEST_F(ScannerTest, ACameraThatFailsWhileRunningShowsTheFailureAndStops) {
    auto scanner = make();
    scanner->open();
    scanner->appear();
    queue.drain();
    camera.session->fail(CameraFailure::Busy);
    queue.drain();
    EXPECT_EQ(events, std::vector<std::string>{"changed"});
    EXPECT_EQ(scanner->state(), Scanner::State::Failed);
    EXPECT_EQ(scanner->failure(), "The camera could not be opened. Another app may be using it.");
    EXPECT_EQ(scanner->hint(), "");
    scanner->appear();
    queue.drain();
    EXPECT_EQ(calls(), (std::vector<std::string>{"start", "stop"}));
}

TEST_F(ScannerTest, APictureFileIsReadByTheSameRulesAlsoWithoutACamera) {
    camera.failure = CameraFailure::NoDevice;
    auto scanner = make();
    scanner->open();

    struct Case {
        const char* what;
        std::optional<std::vector<std::string>> texts;
        std::string hint;
    };
    const Case cases[] = {
        {"not a picture", std::nullopt, "That file is not a picture that can be read"},
        {"no code in it", std::vector<std::string>{}, "There is no QR code in that picture"},
        {"not a gateway's code", std::vector<std::string>{Web, Code}, Refusal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scanner->readPicture(c.texts);
        EXPECT_EQ(scanner->hint(), c.hint);
        EXPECT_EQ(scanner->state(), Scanner::State::Failed);
    }
    events.clear();
    scanner->readPicture(std::vector<std::string>{Code});
    EXPECT_EQ(events, (std::vector<std::string>{"leave", Done()}));
    scanner->readPicture(std::vector<std::string>{Code});
    scanner->readPicture(std::nullopt);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ScannerTest, PreviewPicturesGoToTheScreenWhileTheCameraRuns) {
    auto scanner = make();
    std::vector<int> widths;
    scanner->onPreview(
        [&](const std::shared_ptr<const CameraImage>& image) { widths.push_back(image->width); });
    scanner->open();
    camera.session->feedPreview({2, 1, {0xff000000, 0xffffffff}}); // not running yet
    scanner->appear();
    queue.drain();
    camera.session->feedPreview({3, 1, {0xff000000, 0xffffffff, 0xff000000}});
    queue.drain();
    EXPECT_EQ(widths, std::vector<int>{3});
}

TEST_F(ScannerTest, AScannerThatIsGoneHearsNothingAndLeavesTheCameraStopped) {
    auto scanner = make();
    scanner->open();
    scanner->appear();
    queue.drain();
    camera.session->feed({Code}); // on its way when the screen goes
    scanner.reset();
    queue.drain();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(camera.session->running());
    EXPECT_EQ(calls(), (std::vector<std::string>{"start", "stop"}));

    // A scanner whose done callback closes it, as a screen being popped does
    scanner = std::make_unique<Scanner>([&](const nlohmann::json&) { events.push_back("done"); });
    scanner->onLeave([&] { scanner.reset(); });
    scanner->open();
    scanner->appear();
    queue.drain();
    camera.session->feed({Code});
    queue.drain();
    EXPECT_EQ(events, std::vector<std::string>{"done"});
    EXPECT_FALSE(camera.session->running());
}
