/*
 * Tests the Qt camera from the outside in: the installed camera and its permission answer, a
 * session on a device that does not exist, the luminance taken from video frames, and the reader
 * that decodes frames in the background. No real camera is needed, because frames are built in
 * memory from known luminance values or from a drawn QR code. Answers that arrive later need a
 * turning event loop or a drained queue, so the tests wait by pumping one of them instead of
 * sleeping.
 */
#include "adapters/qt/QtCamera.h"

#include "QrMatrix.h"
#include "adapters/qt/QtCameraSession.h"
#include "adapters/qt/QtFrameReader.h"
#include "adapters/qt/QtImages.h"
#include "fakes/ManualQueue.h"
#include "kit/CodeView.h"
#include "qr/Scanner.h"

#include <QCameraDevice>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

// What the app hands the camera: its main queue, its background and its pictures.
QtCameraNeeds Needs() {
    // The queue is looked up when a block is posted, not when the needs are built, so a camera
    // that outlives one test's queue posts to whichever is the main queue by then.
    return {[](std::function<void()> block) { Queue::Main().async(std::move(block)); },
            [](std::function<void()> work, std::function<void()> then) {
                Queue::Main().background(std::move(work), std::move(then));
            },
            [](const QImage& photo) { return std::make_shared<QtImage>(photo); }};
}

const std::string Code = R"(KS1:{"a":"AA:BB:CC:DD:EE:FF","n":"Garage","k":"4711000"})";

// Runs the event loop until the condition holds, for at most ten seconds.
bool Eventually(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    // Each round handles events for at most about 20 ms before the condition is looked at again,
    // which lets results posted to this thread arrive while the test waits.
    while (!condition() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the loop, so a condition that came true in the very last round still
    // counts.
    return condition();
}

// A frame of the given format whose first plane's rows are made by `row` from the luminance
// wanted for each pixel of that row.
QVideoFrame Frame(QVideoFrameFormat::PixelFormat format, const std::vector<std::uint8_t>& luma,
                  int width, int height,
                  const std::function<std::vector<std::uint8_t>(const std::uint8_t*, int)>& row) {
    // Only the first plane is written; the chroma planes of formats such as NV12 keep whatever
    // they hold, so a test built on this frame may depend on luminance alone.
    QVideoFrame frame(QVideoFrameFormat(QSize(width, height), format));
    EXPECT_TRUE(frame.map(QVideoFrame::WriteOnly));
    for (int y = 0; y < height; ++y) {
        const std::vector<std::uint8_t> bytes = row(luma.data() + y * width, width);
        EXPECT_LE(static_cast<int>(bytes.size()), frame.bytesPerLine(0));
        // Rows are placed by the frame's own bytes per line, which can exceed the bytes of a row
        // because of padding. Packing them by width would shift every row after the first.
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), bytes.data(), bytes.size());
    }
    frame.unmap();
    return frame;
}

// Each pixel as the given bytes, `y` standing for its luminance.
std::function<std::vector<std::uint8_t>(const std::uint8_t*, int)>
Each(std::function<std::vector<std::uint8_t>(std::uint8_t y)> pixel) {
    // The pixel function is captured by value because the returned function is called after this
    // one has ended.
    return [pixel](const std::uint8_t* luma, int width) {
        std::vector<std::uint8_t> bytes;
        for (int x = 0; x < width; ++x) {
            const std::vector<std::uint8_t> one = pixel(luma[x]);
            bytes.insert(bytes.end(), one.begin(), one.end());
        }
        return bytes;
    };
}

// Two pixels, 4:2:2, the luminance at the given offsets of four bytes.
std::function<std::vector<std::uint8_t>(const std::uint8_t*, int)> Pairs(bool lumaFirst) {
    return [lumaFirst](const std::uint8_t* luma, int width) {
        std::vector<std::uint8_t> bytes;
        // The width must be even, since each step also reads the pixel at x + 1. The luminances 0
        // and 64 become 0, 128, 64, 128 with luminance first and 128, 0, 128, 64 otherwise; 128 is
        // neutral chroma.
        for (int x = 0; x < width; x += 2) {
            if (lumaFirst)
                bytes.insert(bytes.end(), {luma[x], 128, luma[x + 1], 128});
            else
                bytes.insert(bytes.end(), {128, luma[x], 128, luma[x + 1]});
        }
        return bytes;
    };
}

// The text drawn as a code view draws it, as the Y plane of a camera frame.
QVideoFrame CodeFrame(const std::string& text) {
    const QrMatrix symbol = QrMatrixOf(text);
    const QImage grey = QrRender(symbol.side, symbol.dark, QSizeF(320, 240), 1)
                            .convertToFormat(QImage::Format_Grayscale8);
    std::vector<std::uint8_t> luma;
    // Copied row by row because QImage pads its lines to a multiple of four bytes, and the padding
    // must not end up among the pixels.
    for (int y = 0; y < grey.height(); ++y)
        luma.insert(luma.end(), grey.constScanLine(y), grey.constScanLine(y) + grey.width());
    return Frame(QVideoFrameFormat::Format_Y8, luma, grey.width(), grey.height(),
                 [](const std::uint8_t* row, int width) {
                     return std::vector<std::uint8_t>(row, row + width);
                 });
}

} // namespace

TEST(QtCamera, IsAllowedOnTheDesktopAndWithoutACameraFailsAsNoDevice) {
    ManualQueue queue;
    static QtCamera real(Needs()); // stays installed if the test ends early
    Camera::Install(&real);
    Camera& camera = Camera::Installed();
    EXPECT_EQ(camera.authorizationStatus(), CameraAuthorization::Authorized);
    // Left empty until the answer comes, so that no answer yet and a refusal can be told apart.
    std::optional<bool> granted;
    camera.requestAccess([&](bool answer) { granted = answer; });
    EXPECT_EQ(granted, std::nullopt); // the answer comes on the main queue
    queue.drain();
    EXPECT_EQ(granted, true);

    if (!QMediaDevices::videoInputs().isEmpty()) GTEST_SKIP() << "this computer has a camera";
    const CameraOpened opened = camera.open();
    EXPECT_EQ(opened.session, nullptr);
    EXPECT_EQ(opened.failure, CameraFailure::NoDevice);

    Scanner scanner([](const std::string&) {});
    EXPECT_EQ(scanner.open(), "This phone has no camera on its back.");
    // Takes the camera out again, so that later tests do not find it installed.
    Camera::Install(nullptr);
}

TEST(QtCameraSession, ACameraThatCannotBeSetUpIsNotReadyAndItsThreadComesAndGoes) {
    for (const auto purpose : {QtCameraSession::Purpose::Codes, QtCameraSession::Purpose::Stills}) {
        SCOPED_TRACE(purpose == QtCameraSession::Purpose::Codes ? "codes" : "stills");
        // A device that is not there
        auto session = std::make_shared<QtCameraSession>(QCameraDevice(), purpose, Needs());
        EXPECT_FALSE(session->ready());
        // Started and stopped away from the main thread, which need not turn meanwhile
        std::thread([&] { session->startRunning(); }).join();
        std::thread([&] { session->stopRunning(); }).join();
        session.reset(); // waits for its capture thread to end
    }
}

TEST(QtCameraSession, APhotoAskedOfACameraThatIsNotThereFails) {
    auto session = std::make_shared<QtCameraSession>(QCameraDevice(),
                                                     QtCameraSession::Purpose::Stills, Needs());
    std::optional<CameraFailure> failed;
    CameraHandlers handlers;
    handlers.failed = [&](CameraFailure failure) { failed = failure; };
    handlers.photo = [](const ImageRef&) { ADD_FAILURE() << "a photo from no camera"; };
    session->setHandlers(std::move(handlers));
    session->capture();
    // Five seconds bound the wait, and the loop turns events meanwhile so that a failure posted to
    // this thread can be delivered. If none comes, the optional is still empty and the comparison
    // below fails.
    QDeadlineTimer deadline(5000);
    while (!failed && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(failed, CameraFailure::Busy);
}

TEST(QtFrameLuminance, TakesTheLuminanceOfEachCommonFrameFormat) {
    using F = QVideoFrameFormat;
    // 4 x 2 pixels
    const std::vector<std::uint8_t> luma{0, 64, 128, 255, 255, 200, 17, 0};
    struct Case {
        const char* what;
        F::PixelFormat format;
        std::function<std::vector<std::uint8_t>(const std::uint8_t*, int)> row;
    };
    const Case cases[] = {
        {"grey", F::Format_Y8, Each([](std::uint8_t y) { return std::vector<std::uint8_t>{y}; })},
        {"NV12", F::Format_NV12, Each([](std::uint8_t y) { return std::vector<std::uint8_t>{y}; })},
        {"YUV 4:2:0", F::Format_YUV420P,
         Each([](std::uint8_t y) { return std::vector<std::uint8_t>{y}; })},
        {"YUYV", F::Format_YUYV, Pairs(true)},
        {"UYVY", F::Format_UYVY, Pairs(false)},
        {"16-bit grey", F::Format_Y16, Each([](std::uint8_t y) {
             // The low byte comes first and is noise that must be dropped: 64 is stored as 0x405a,
             // whose high byte is 64 again.
             return std::vector<std::uint8_t>{0x5a, y};
         })},
        {"P010", F::Format_P010, Each([](std::uint8_t y) {
             // P010 keeps its ten bits at the top of the word. For 64 the word is 0x4040, the ten
             // bits are 257, and dropping the lowest two gives 64.
             return std::vector<std::uint8_t>{0x40, y};
         })},
        {"10-bit YUV 4:2:0", F::Format_YUV420P10, Each([](std::uint8_t y) {
             // Here the ten bits sit at the bottom of the word. 64 becomes 259, stored as 0x03,
             // 0x01, and a shift by two gives 64 back; the two set low bits would expose a
             // conversion that rounds up.
             const int ten = y << 2 | 3;
             return std::vector<std::uint8_t>{std::uint8_t(ten & 0xff), std::uint8_t(ten >> 8)};
         })},
        {"XRGB", F::Format_XRGB8888, Each([](std::uint8_t y) {
             // Equal red, green and blue give the same luminance under any weights that add up to
             // one, so the test does not depend on the weights. The leading 0xff is filler and
             // must not be taken for a colour.
             return std::vector<std::uint8_t>{0xff, y, y, y};
         })},
        {"BGRA", F::Format_BGRA8888, Each([](std::uint8_t y) {
             // The alpha is zero, yet the colour is expected unchanged: a frame's alpha plays no
             // part in its luminance.
             return std::vector<std::uint8_t>{y, y, y, 0x00};
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QrLuminance picture = QtFrameLuminance(Frame(c.format, luma, 4, 2, c.row));
        EXPECT_EQ(picture.width, 4);
        EXPECT_EQ(picture.height, 2);
        // The rows come out tightly packed, even where the frame's own lines are padded.
        EXPECT_EQ(picture.stride, 4);
        EXPECT_EQ(picture.pixels, luma);
    }
    EXPECT_TRUE(QtFrameLuminance(QVideoFrame()).pixels.empty());
}

TEST(QtFrameReader, ReadsFramesInTheBackgroundAndReportsOnTheMainThread) {
    std::vector<std::vector<std::string>> found;
    bool onMain = false;
    QtFrameReader reader([&](const std::vector<std::string>& texts) {
        // Compared inside the callback, because only there is the current thread the one that
        // reports.
        onMain = QThread::currentThread() == QCoreApplication::instance()->thread();
        found.push_back(texts);
    });
    EXPECT_TRUE(reader.offer(CodeFrame(Code)));
    ASSERT_TRUE(Eventually([&] { return !found.empty(); }));
    EXPECT_EQ(found, std::vector<std::vector<std::string>>{{Code}});
    EXPECT_TRUE(onMain);
}

TEST(QtFrameReader, DropsFramesWhileAReadingRuns) {
    // Works as a gate: the first decoding waits on it, which keeps the reader busy for as long as
    // the test needs, without any timing.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    int decoded = 0;
    std::vector<std::string> found;
    QtFrameReader reader([&](const std::vector<std::string>& texts) { found = texts; },
                         [&, released](const QrLuminance&) {
                             released.wait();
                             ++decoded;
                             return std::vector<std::string>{"frame " + std::to_string(decoded)};
                         });
    const QVideoFrame frame = CodeFrame(Code);
    EXPECT_TRUE(reader.offer(frame));
    // Refused frames are not kept for later. Had they been, further decodings would follow the
    // first and the count would run past the expected texts.
    EXPECT_FALSE(reader.offer(frame));
    EXPECT_FALSE(reader.offer(frame));
    // Has to come before the wait below, or the decoder would never return. The shared future
    // stays ready from here on, so the second reading passes straight through.
    release.set_value();
    ASSERT_TRUE(Eventually([&] { return !found.empty(); }));
    EXPECT_EQ(found, std::vector<std::string>{"frame 1"});
    EXPECT_TRUE(reader.offer(frame)); // free again
    ASSERT_TRUE(Eventually([&] { return found == std::vector<std::string>{"frame 2"}; }));
}
