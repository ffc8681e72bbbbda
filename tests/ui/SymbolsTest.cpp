// The symbols: every name the screens use is in the table, and every name of the table draws its
// icon in the asked colour, sharp at the pixel ratio; the logo draws at every size and as the
// window's icon.
#include "ui/Symbols.h"

#include "ui/Bundle.h"
#include "ui/Drawing.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(Symbols, EveryNameTheAppUsesIsDrawn) {
    for (const char* name : {"antenna.radiowaves.left.and.right",
                             "arrow.clockwise",
                             "arrow.triangle.2.circlepath",
                             "bicycle",
                             "bolt.fill",
                             "camera.fill",
                             "chevron.left",
                             "chevron.right",
                             "checkmark",
                             "clock.fill",
                             "cpu",
                             "house.fill",
                             "iphone",
                             "key.fill",
                             "lightbulb.fill",
                             "link",
                             "list.bullet",
                             "lock.fill",
                             "lock.open.fill",
                             "magnifyingglass",
                             "moon.fill",
                             "parkingsign",
                             "pencil",
                             "personalhotspot",
                             "plus",
                             "power",
                             "qrcode",
                             "scooter",
                             "touchid",
                             "trash",
                             "trash.fill",
                             "wifi",
                             "xmark"}) {
        // Names the symbol in a failure message, since every round of the loop runs the same two
        // checks.
        SCOPED_TRACE(name);
        // The lookup and the drawing are checked separately: a name could be known and still yield
        // no picture.
        EXPECT_TRUE(UiHasSymbol(name));
        EXPECT_FALSE(UiSymbolPixmap(name, 20, Qt::black, 1).isNull());
    }
    EXPECT_FALSE(UiHasSymbol("no.such.symbol"));
    // An unknown name gives a null pixmap, not a blank one of the asked size, so callers can tell
    // it by isNull(). The empty name counts as unknown too.
    EXPECT_TRUE(UiSymbolPixmap("no.such.symbol", 20, Qt::black, 1).isNull());
    EXPECT_FALSE(UiHasSymbol(""));
}

// Every line of the table: its name and what it draws, at several sizes, colours and ratios.
TEST(Symbols, EveryNameOfTheTableDrawsItsIconInTheAskedColourAtThePixelRatio) {
    QFile table(QStringLiteral(KS_SOURCE_DIR "/ui/symbols.txt"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    static const QRegularExpression line(QStringLiteral("^([^# ]+) +([^ ]+)$"));
    int symbols = 0;
    for (const QString& text : QString::fromUtf8(table.readAll()).split(QLatin1Char('\n'))) {
        const auto match = line.match(text);
        if (!match.hasMatch()) continue;
        ++symbols;
        const std::string name = match.captured(1).toStdString();
        EXPECT_TRUE(UiHasSymbol(name)) << name;
        struct Case {
            double points;
            QColor colour;
            qreal ratio;
        };
        for (const Case& c :
             {Case{17, Qt::black, 1}, Case{13, QColor(0, 122, 255), 2},
              Case{22, QColor(52, 199, 89, 128), 3}, Case{34, QColor(255, 149, 0), 1.5}}) {
            SCOPED_TRACE(name + " at " + std::to_string(c.points) + " points, ratio " +
                         std::to_string(c.ratio));
            const QPixmap pixmap = UiSymbolPixmap(name, c.points, c.colour, c.ratio);
            ASSERT_FALSE(pixmap.isNull());
            // Drawn for the device's pixels, shown at the symbol's side in points: not scaled up
            const int side = UiSymbolSide(c.points);
            EXPECT_EQ(pixmap.width(), static_cast<int>(std::ceil(side * c.ratio)));
            EXPECT_EQ(pixmap.devicePixelRatio(), c.ratio);
            EXPECT_NEAR(pixmap.deviceIndependentSize().width(), side, 1);
            // Inked in the colour alone, up to its alpha: a pixel's coverage takes its alpha, not
            // its colour (within what storing it premultiplied rounds off, at half cover or more)
            const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
            double inked = 0;
            int off = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    inked += pixel.alphaF() / c.colour.alphaF();
                    if (pixel.alpha() > c.colour.alpha()) ++off;
                    if (pixel.alpha() * 2 < c.colour.alpha()) continue;
                    for (const auto part : {&QColor::red, &QColor::green, &QColor::blue})
                        if (std::abs((pixel.*part)() - (c.colour.*part)()) > 3) ++off;
                }
            }
            EXPECT_GT(inked, image.width() * image.height() / 20);
            EXPECT_EQ(off, 0);
        }
    }
    EXPECT_GT(symbols, 40);
}

TEST(Drawings, TheLogoFillsItsSquareAtEverySizeAndDrawsAsTheWindowsIcon) {
    const std::optional<UiDrawing>& logo = UiBundleDrawing("logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->side, 180);
    // Its rounded square of the tint, white shield and bolt inside, clear beyond its corners
    for (const int pixels : {30, 72, 216, 512}) {
        SCOPED_TRACE(pixels);
        const QImage image = UiDrawingImage(*logo, pixels);
        ASSERT_EQ(image.size(), QSize(pixels, pixels));
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(image.pixelColor(pixels - 1, pixels - 1).alpha(), 0);
        EXPECT_EQ(image.pixelColor(pixels / 2, 1).alpha(), 255);
        EXPECT_GT(image.pixelColor(pixels / 2, 1).green(), image.pixelColor(pixels / 2, 1).red());
        EXPECT_EQ(image.pixelColor(pixels / 2, pixels / 2), QColor(Qt::white));
    }
    // Scalable: no sizes of its own, any size drawn when asked for, centred in a wider one
    const QIcon icon = UiDrawingIcon(*logo);
    EXPECT_TRUE(icon.availableSizes().isEmpty());
    EXPECT_TRUE(
        icon.pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
        UiDrawingImage(*logo, 64));
    const QImage wide =
        icon.pixmap(QSize(96, 64)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(wide.copy(16, 0, 64, 64) == UiDrawingImage(*logo, 64));
    EXPECT_EQ(wide.pixelColor(8, 32).alpha(), 0);
}

} // namespace
