// The symbols: every name the screens use is in the table, drawn in the asked colour.
#include "platform/ui/Symbols.h"

#include <QFile>
#include <QImage>
#include <QTextStream>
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

TEST(Symbols, TakeTheAskedColourAndSize) {
    const QColor orange(255, 149, 0);
    // The last argument scales the pixels: at 2 the image is twice UiSymbolSide(20) wide.
    const QImage image = UiSymbolPixmap("bolt.fill", 20, orange, 2).toImage();
    EXPECT_EQ(image.width(), 2 * UiSymbolSide(20));
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Pixels on a smoothed edge are partly transparent, and their colour may be rounded
            // when read back. Only fully opaque ones are held to the exact colour.
            if (pixel.alpha() < 255) continue;
            ++inked;
            EXPECT_EQ(pixel.rgb(), orange.rgb());
        }
    }
    // Without this an empty image would pass, as the loop would have compared nothing. More than a
    // tenth of the pixels must be opaque: over 250 in an image of 50 by 50.
    EXPECT_GT(inked, image.width() * image.height() / 10);
}

} // namespace
