// Draws the app's logo (an SVG of our own) into the desktop's 256 px icon, which is committed
// (app/desktop/org.kerbsentinel.Kerbsentinel.png). Run by hand after changing app/logo.svg:
//   g++ -std=c++20 -fPIC tools/logo_png.cpp $(pkg-config --cflags --libs Qt6Svg Qt6Gui) -o /tmp/logo_png
//   /tmp/logo_png app/logo.svg app/desktop/org.kerbsentinel.Kerbsentinel.png 256
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: logo_png IN.svg OUT.png SIDE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    const int side = std::atoi(argv[3]);
    if (!renderer.isValid() || side <= 0) {
        std::fprintf(stderr, "logo_png: cannot draw %s\n", argv[1]);
        return 1;
    }
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, side, side));
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "logo_png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
