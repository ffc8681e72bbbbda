#include "ui/Fonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>
#include <QStringList>
#include <algorithm>

#if KS_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

struct StyleFont {
    double points;
    QFont::Weight weight;
};

StyleFont Of(UiTextStyle style) {
    switch (style) {
    case UiTextStyle::LargeTitle:
        return {34, QFont::Normal};
    case UiTextStyle::Title1:
        return {28, QFont::Normal};
    case UiTextStyle::Title2:
        return {22, QFont::Normal};
    case UiTextStyle::Title3:
        return {20, QFont::Normal};
    case UiTextStyle::Headline:
        return {17, QFont::DemiBold};
    case UiTextStyle::Body:
        return {17, QFont::Normal};
    case UiTextStyle::Callout:
        return {16, QFont::Normal};
    case UiTextStyle::Subheadline:
        return {15, QFont::Normal};
    case UiTextStyle::Footnote:
        return {13, QFont::Normal};
    case UiTextStyle::Caption1:
        return {12, QFont::Normal};
    case UiTextStyle::Caption2:
        return {11, QFont::Normal};
    }
    return {17, QFont::Normal};
}

// The app's own cut of Inter (Latin letters only, ui/fonts/ built in), handed to the font
// database where it lies in the program: a resource stored uncompressed is mapped with the
// program, so the faces cost only the pages that are drawn from. False when none could be added.
bool AddOwnTypeface() {
    bool added = false;
    for (const char* weight : {"Regular", "Medium", "SemiBold", "Bold"}) {
        const QResource face(
            QStringLiteral(":/fonts/InterLatin-%1.otf").arg(QLatin1String(weight)));
        if (!face.isValid() || face.compressionAlgorithm() != QResource::NoCompression) continue;
        const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(face.data()),
                                                        static_cast<qsizetype>(face.size()));
        added = QFontDatabase::addApplicationFontFromData(data) >= 0 || added;
    }
    return added;
}

// A phone's fonts are narrower than the usual desktop sans; the first installed of these comes
// closest. Wide fallbacks are set a little smaller so that lines break where a phone's would.
struct Family {
    QString name;
    double scale;
    // The family that draws what the first lacks: the full Inter for the app's own cut
    QString fallback;
};

const Family& SystemFamily() {
    static const Family family = [] {
        if (AddOwnTypeface())
            return Family{QStringLiteral("Inter Latin"), 1.0, QStringLiteral("Inter")};
        const QStringList installed = QFontDatabase::families();
        for (const Family& candidate :
             {Family{"Inter", 1.0, {}}, Family{"Roboto", 1.0, {}}, Family{"Noto Sans", 0.97, {}},
              Family{"Cantarell", 0.97, {}}, Family{"DejaVu Sans", 0.92, {}}}) {
            if (installed.contains(candidate.name)) return candidate;
        }
        return Family{QString(), 1.0, {}};
    }();
    return family;
}

double Scale = 1;

} // namespace

double UiTextScale() {
    return Scale;
}

void UiSetTextScale(double scale) {
    Scale = scale;
}

double UiTextScaleFor(double desktopPoints) {
    // The desktops' usual text size (GNOME's; KDE's is 10, Qt's own fallback 9)
    constexpr double Usual = 11;
    if (desktopPoints <= 0) return 1;
    return std::clamp(desktopPoints / Usual, 1.0, 2.0);
}

double UiDesktopTextScale() {
    return UiTextScaleFor(QGuiApplication::font().pointSizeF());
}

QFont UiSystemFont(double points, QFont::Weight weight) {
    const Family& family = SystemFamily();
    QFont font;
    if (!family.fallback.isEmpty())
        font.setFamilies({family.name, family.fallback});
    else if (!family.name.isEmpty())
        font.setFamily(family.name);
    font.setPixelSize(std::max(1, static_cast<int>(points * family.scale * Scale + 0.5)));
    font.setWeight(weight);
    return font;
}

QFont UiFont(UiTextStyle style) {
    const StyleFont f = Of(style);
    return UiSystemFont(f.points, f.weight);
}

QFont UiBoldFont(UiTextStyle style) {
    return UiSystemFont(Of(style).points, QFont::Bold);
}

std::thread UiReadFontConfiguration() {
#if KS_HAS_FONTCONFIG
    // Thread-safe: the configuration read first becomes the current one, which Qt's font
    // database then finds in place.
    return std::thread([] { FcInit(); });
#else
    return {};
#endif
}
