#include "kit/CodeView.h"

#include "QrMatrix.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace {

constexpr QRgb White = 0xffffffff;
constexpr QRgb Black = 0xff000000;

// 20 bytes: a symbol of 25 modules a side.
const QrMatrix Symbol = QrMatrixOf("Garage, City bike 01");

} // namespace

TEST(CodeView, DrawsWholePixelModulesCentredInsideTheQuietZone) {
    ASSERT_EQ(Symbol.side, 25);
    // 300 x 320 points at 3 pixels a point: 27-pixel modules from 112, 142
    const QImage image = QrRender(Symbol.side, Symbol.dark, QSizeF(300, 320), 3);
    ASSERT_EQ(image.size(), QSize(900, 960));
    EXPECT_EQ(image.devicePixelRatio(), 3);

    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 25; ++col) {
            SCOPED_TRACE(testing::Message() << "module " << row << ", " << col);
            const QRgb expected = Symbol.dark[row * 25 + col] ? Black : White;
            const int x = 112 + col * 27;
            const int y = 142 + row * 27;
            EXPECT_EQ(image.pixel(x, y), expected);
            EXPECT_EQ(image.pixel(x + 26, y + 26), expected);
        }
    // White all round the symbol, transparent outside the rounded corners
    for (const QPoint p : {QPoint(111, 142), QPoint(112 + 675, 142), QPoint(112, 141),
                           QPoint(112, 142 + 675), QPoint(450, 20), QPoint(20, 480)})
        EXPECT_EQ(image.pixel(p), White) << p.x() << ", " << p.y();
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(899, 959)), 0);
}

TEST(CodeView, AViewTooSmallStillDrawsOnePixelModules) {
    // 20 x 20 pixels for 25 modules: the symbol starts at -3 and is cut at the edges
    const QImage image = QrRender(Symbol.side, Symbol.dark, QSizeF(20, 20), 1);
    for (int y = 4; y < 16; ++y)
        for (int x = 4; x < 16; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
            EXPECT_EQ(image.pixel(x, y), Symbol.dark[(y + 3) * 25 + x + 3] ? Black : White);
        }
}

TEST(CodeView, AMatrixThatDoesNotMatchItsSideShowsWhiteOnly) {
    struct Case {
        const char* what;
        int side;
        std::vector<std::uint8_t> dark;
    };
    const Case cases[] = {
        {"a byte short", 25, std::vector<std::uint8_t>(25 * 25 - 1, 1)},
        {"no side", 0, std::vector<std::uint8_t>(25 * 25, 1)},
        {"a negative side", -25, std::vector<std::uint8_t>(25 * 25, 1)},
        {"a side far past its bytes", 65536, std::vector<std::uint8_t>(4, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = QrRender(c.side, c.dark, QSizeF(100, 100), 2);
        for (int y = 30; y < 170; y += 7)
            for (int x = 30; x < 170; x += 7)
                ASSERT_EQ(image.pixel(x, y), White);
    }
}

TEST(CodeView, TheViewIsSquareNotOpaqueLabelledAndDrawsOnTheScreensPixels) {
    CodeView view(Symbol.side, Symbol.dark);
    EXPECT_TRUE(view.hasHeightForWidth());
    EXPECT_EQ(view.heightForWidth(300), 300);
    EXPECT_TRUE(view.sizePolicy().hasHeightForWidth());
    EXPECT_FALSE(view.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(view.accessibleName(), "QR code");

    view.resize(300, 320);
    const QPixmap grabbed = view.grab();
    ASSERT_EQ(grabbed.devicePixelRatio(), 3); // the tests' screen has three pixels a point
    const QImage drawn = grabbed.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = QrRender(Symbol.side, Symbol.dark, QSizeF(300, 320), 3)
                                .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawn.size(), expected.size());
    // The symbol, pixel for pixel (the corners depend on what lies behind)
    EXPECT_EQ(drawn.copy(100, 130, 700, 700), expected.copy(100, 130, 700, 700));
}
