// The symbols: every name the screens use is in the table, drawn in the asked colour, pixel for
// pixel as the icon's SVG draws; the logo, drawn pixel for pixel as its SVG at every size.
#include "ui/Symbols.h"

#include "ui/Bundle.h"
#include "ui/Drawing.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>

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
        SCOPED_TRACE(name);
        EXPECT_TRUE(UiHasSymbol(name));
        EXPECT_FALSE(UiSymbolPixmap(name, 20, Qt::black, 1).isNull());
    }
    EXPECT_FALSE(UiHasSymbol("no.such.symbol"));
    EXPECT_TRUE(UiSymbolPixmap("no.such.symbol", 20, Qt::black, 1).isNull());
    EXPECT_FALSE(UiHasSymbol(""));
}

TEST(Symbols, TakeTheAskedColourAndSize) {
    const QColor orange(255, 149, 0);
    const QImage image = UiSymbolPixmap("bolt.fill", 20, orange, 2).toImage();
    EXPECT_EQ(image.width(), 2 * UiSymbolSide(20));
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() < 255) continue;
            ++inked;
            EXPECT_EQ(pixel.rgb(), orange.rgb());
        }
    }
    EXPECT_GT(inked, image.width() * image.height() / 10);
}

// The icon drawn by Qt's SVG renderer and tinted, as the symbols were drawn before they were
// recorded at build time.
QImage DrawnFromIcon(const QString& icon, double points, const QColor& colour, qreal ratio) {
    QSvgRenderer renderer(icon);
    const int pixels = static_cast<int>(std::ceil(UiSymbolSide(points) * ratio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    return image;
}

TEST(Symbols, DrawPixelForPixelAsTheirIcons) {
    QFile table(QStringLiteral(KS_SOURCE_DIR "/ui/symbols.txt"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    static const QRegularExpression line(QStringLiteral("^([^# ]+) +([^ ]+)$"));
    int symbols = 0;
    for (const QString& text : QString::fromUtf8(table.readAll()).split(QLatin1Char('\n'))) {
        const auto match = line.match(text);
        if (!match.hasMatch()) continue;
        ++symbols;
        const std::string name = match.captured(1).toStdString();
        const QString icon =
            QStringLiteral("/usr/share/bootstrap-icons/svg/%1.svg").arg(match.captured(2));
        struct Case {
            double points;
            QColor colour;
            qreal ratio;
        };
        for (const Case& c : {Case{17, Qt::black, 1}, Case{13, QColor(0, 122, 255), 2},
                              Case{22, QColor(52, 199, 89, 128), 3}, Case{34, Qt::white, 1.5}}) {
            SCOPED_TRACE(name + " at " + std::to_string(c.points) + " points, ratio " +
                         std::to_string(c.ratio));
            const QImage drawn = UiSymbolPixmap(name, c.points, c.colour, c.ratio).toImage();
            const QImage expected = DrawnFromIcon(icon, c.points, c.colour, c.ratio);
            ASSERT_EQ(drawn.size(), expected.size());
            EXPECT_TRUE(drawn.convertToFormat(expected.format()) == expected);
        }
    }
    EXPECT_GT(symbols, 40);
}

TEST(Drawings, TheLogoDrawsAsItsSvgAtEverySizeAndAsTheWindowsIcon) {
    const std::optional<UiDrawing>& logo = UiBundleDrawing("logo");
    ASSERT_TRUE(logo);
    QSvgRenderer renderer(QStringLiteral(KS_SOURCE_DIR "/app/logo.svg"));
    ASSERT_TRUE(renderer.isValid());
    // Its gradient, its shield's translucent fill and round-joined stroke (stroked when recorded),
    // its bolt
    for (const int pixels : {30, 60, 72, 180, 216, 512}) {
        SCOPED_TRACE(pixels);
        QImage expected(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(0, 0, pixels, pixels));
        }
        EXPECT_TRUE(UiDrawingImage(*logo, pixels) == expected);
    }
    // On a device whose pixel ratio puts logical rows between its pixels
    for (const qreal ratio : {1.3, 1.15}) {
        SCOPED_TRACE(ratio);
        const auto onDevice = [ratio](const std::function<void(QPainter&)>& draw) {
            QImage image(94, 94, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(0.5, 3);
            draw(painter);
            return image;
        };
        EXPECT_TRUE(onDevice([&](QPainter& p) { UiDraw(p, *logo, 70); }) ==
                    onDevice([&](QPainter& p) { renderer.render(&p, QRectF(0, 0, 70, 70)); }));
    }
    // Scalable: no sizes of its own, any size drawn when asked for
    const QIcon icon = UiDrawingIcon(*logo);
    EXPECT_TRUE(icon.availableSizes().isEmpty());
    EXPECT_TRUE(
        icon.pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
        UiDrawingImage(*logo, 64));
}

// Qt's painter would hand the fills of a large drawing to threads of its own, which then linger
TEST(Drawings, DrawOnTheCallingThreadAlone) {
    if (!std::filesystem::exists("/proc/self/task")) GTEST_SKIP() << "no /proc to count threads in";
    const auto threads = [] {
        const std::filesystem::directory_iterator tasks("/proc/self/task");
        return std::distance(begin(tasks), end(tasks));
    };
    const std::optional<UiDrawing>& logo = UiBundleDrawing("logo");
    ASSERT_TRUE(logo);
    const auto before = threads();
    for (const int pixels : {72, 128, 512})
        EXPECT_FALSE(UiDrawingImage(*logo, pixels).isNull());
    EXPECT_FALSE(UiDrawingIcon(*logo).pixmap(QSize(256, 256)).isNull());
    EXPECT_FALSE(UiSymbolPixmap("bicycle", 34, Qt::black, 3).isNull());
    EXPECT_EQ(threads(), before);
}

TEST(Symbols, RecordedDrawingsThatAreCutShortOrForeignAreRefused) {
    QFile file(QStringLiteral(":/symbols/bolt.fill.drawing"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    ASSERT_TRUE(UiReadDrawing(whole));
    // Cut short anywhere
    for (qsizetype size = 0; size < whole.size(); ++size)
        ASSERT_FALSE(UiReadDrawing(whole.left(size))) << size;
    EXPECT_FALSE(UiReadDrawing(whole + QByteArray(4, '\0')));
    EXPECT_FALSE(UiReadDrawing(QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>")));
    EXPECT_FALSE(UiReadDrawing(QByteArray()));
    // A number that is none (an infinite side)
    QByteArray infinite = whole;
    const double side = std::numeric_limits<double>::infinity();
    std::memcpy(infinite.data() + 8, &side, sizeof side);
    EXPECT_FALSE(UiReadDrawing(infinite));
}

bool SameShapes(const UiDrawing& a, const UiDrawing& b) {
    if (a.side != b.side || a.shapes.size() != b.shapes.size()) return false;
    for (std::size_t i = 0; i < a.shapes.size(); ++i) {
        const UiDrawingShape& x = a.shapes[i];
        const UiDrawingShape& y = b.shapes[i];
        if (x.transform != y.transform || x.path != y.path || x.brush != y.brush ||
            x.opacity != y.opacity)
            return false;
    }
    return true;
}

TEST(Drawings, ReadBackAsWrittenAndRefuseFillsTheAppCannotDraw) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("d.drawing"));

    // Written and read again, shape for shape: the logo (a gradient, translucency, strokes made
    // outlines) and a symbol. Then a drawing of every kind of fill and path element it keeps.
    UiDrawing every;
    every.side = 24;
    QPainterPath curves;
    curves.moveTo(1, 2);
    curves.lineTo(20.25, 2);
    curves.cubicTo(22, 4, 22, 8, 20, 10.5);
    curves.closeSubpath();
    curves.moveTo(5, 5);
    curves.lineTo(6, 7);
    curves.setFillRule(Qt::WindingFill);
    QRadialGradient radial(QPointF(12, 12), 10, QPointF(10, 9), 1.5);
    radial.setStops({{0, QColor(255, 0, 0, 128)}, {0.5, QColor(0, 128, 255)}, {1, Qt::white}});
    radial.setSpread(QGradient::ReflectSpread);
    radial.setCoordinateMode(QGradient::ObjectBoundingMode);
    QBrush transformed(QColor(10, 20, 30));
    transformed.setTransform(QTransform(2, 0.5, -0.5, 2, 3, 4));
    every.shapes = {{QTransform::fromTranslate(1, 2).scale(0.5, 0.5), curves, QBrush(radial), 0.75},
                    {QTransform(), curves, transformed, 1}};
    for (const std::optional<UiDrawing>& drawing :
         {UiBundleDrawing("logo"), UiReadDrawingFile(":/symbols/bolt.fill.drawing"),
          std::optional<UiDrawing>(every)}) {
        ASSERT_TRUE(drawing);
        ASSERT_TRUE(UiWriteDrawing(file, *drawing));
        const std::optional<UiDrawing> again = UiReadDrawingFile(file);
        ASSERT_TRUE(again);
        EXPECT_TRUE(SameShapes(*drawing, *again));
    }

    // A gradient's spread that is none of Qt's is refused, not cast to one (the header, the
    // first shape's transform and opacity, its fill's kind and the radial gradient's geometry
    // come before it)
    ASSERT_TRUE(UiWriteDrawing(file, every));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QByteArray spread = written.readAll();
    constexpr qsizetype SpreadAt = 20 + 7 * 8 + 1 + 6 * 8;
    ASSERT_EQ(spread[SpreadAt], char(QGradient::ReflectSpread));
    spread[SpreadAt] = 112;
    EXPECT_FALSE(UiReadDrawing(spread));

    // A picture, a pattern or a conical gradient: not written
    for (const QBrush& brush :
         {QBrush(QImage(4, 4, QImage::Format_ARGB32)), QBrush(Qt::Dense4Pattern),
          QBrush(QConicalGradient(QPointF(1, 1), 30))}) {
        UiDrawing drawing = every;
        drawing.shapes[1].brush = brush;
        EXPECT_FALSE(UiWriteDrawing(file, drawing));
    }
}

} // namespace
