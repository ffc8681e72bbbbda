/*
 * Draws QR codes with the app's code view, stores them as image files and reads them back, so
 * drawing, saving, decoding and the scanner's judgement of the text are tested along one path. The
 * fixture gives each test its own temporary folder, which is deleted with it. A reading has three
 * outcomes that the tests keep apart: no value for a file that cannot be loaded as a picture, an
 * empty list for a picture without a code, and otherwise the texts found.
 */
#include "adapters/zxing/Picture.h"

#include "QrMatrix.h"
#include "fakes/FakeCamera.h"
#include "fakes/ManualQueue.h"
#include "kit/CodeView.h"
#include "qr/Scanner.h"

#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const std::string Code =
    R"(KS1:{"a":"AA:BB:CC:DD:EE:FF","n":"Garage","k":"4711000","h":"City bike","t":"bike"})";

class PictureTest : public ::testing::Test {
protected:
    // The text drawn by a code view on the tests' screen and saved as a PNG file.
    QString saved(const std::string& text, const char* name) {
        const QrMatrix symbol = QrMatrixOf(text);
        CodeView view(symbol.side, symbol.dark);
        view.resize(200, 200);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(view.grab().save(path, "PNG"));
        return path;
    }

    QTemporaryDir folder;
    ManualQueue queue;
    FakeCamera camera;
};

} // namespace

TEST_F(PictureTest, ASavedShareCodeIsReadAndTakenByTheScannersRules) {
    const std::optional<std::vector<std::string>> texts =
        QrReadPictureFile(saved(Code, "share.png"));
    ASSERT_TRUE(texts);
    EXPECT_EQ(*texts, std::vector<std::string>{Code});

    // No camera on this computer: the picture is the way in
    camera.failure = CameraFailure::NoDevice;
    std::vector<std::string> done; // the addresses of the codes handed on
    Scanner scanner([&](const nlohmann::json& payload) { done.push_back(payload.at("a")); });
    scanner.open();
    // This picture decodes well but its text is no share code, so the scanner shows a hint, hands
    // nothing on and still takes the share code given next.
    scanner.readPicture(QrReadPictureFile(saved("https://example.com/", "web.png")));
    EXPECT_EQ(scanner.hint(), "That code is not a Kerbsentinel gateway");
    EXPECT_TRUE(done.empty());
    scanner.readPicture(texts);
    EXPECT_EQ(done, std::vector<std::string>{"AA:BB:CC:DD:EE:FF"});
}

TEST_F(PictureTest, AFileThatIsNoPictureOrHoldsNoCodeSaysSo) {
    QFile text(folder.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The name ends in .png while the bytes are plain text, so a reader that went by the suffix
    // alone would fail here.
    text.write("not a picture");
    text.close();
    EXPECT_EQ(QrReadPictureFile(text.fileName()), std::nullopt);
    EXPECT_EQ(QrReadPictureFile(folder.filePath("missing.png")), std::nullopt);

    QImage white(300, 200, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QString path = folder.filePath("white.png");
    ASSERT_TRUE(white.save(path));
    EXPECT_EQ(QrReadPictureFile(path), std::vector<std::string>{});
}

TEST_F(PictureTest, ACodeInAPictureLargerThanTheDecoderTakesWholeIsRead) {
    // 9000 × 9000 pixels: more than the image decoder allocates at full size
    const QrMatrix symbol = QrMatrixOf(Code);
    CodeView view(symbol.side, symbol.dark);
    view.resize(300, 300);
    const QImage code = view.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    // The fast transformation repeats the nearest pixel and so adds no grey at the module edges.
    // At three pixels a point the grab is 900 pixels wide, and each of its pixels becomes a block
    // of 10 × 10.
    const QImage large = code.scaled(9000, 9000, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QString path = folder.filePath("large.jpg");
    ASSERT_TRUE(large.save(path, "JPEG", 80));
    EXPECT_EQ(QrReadPictureFile(path), std::vector<std::string>{Code});
}

TEST_F(PictureTest, TransparentPartsCountAsWhite) {
    // Dark modules on a transparent ground: black where it is dark, nothing elsewhere
    const QrMatrix symbol = QrMatrixOf(Code);
    QImage image = QrRender(symbol.side, symbol.dark, QSizeF(240, 240), 2);
    // The cleared pixels are black with zero alpha, so a reader that dropped the alpha channel
    // would see an all-black square and find no code.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == 0xffffffff) image.setPixel(x, y, 0x00000000);
    EXPECT_EQ(QrReadPicture(image), std::vector<std::string>{Code});
}
