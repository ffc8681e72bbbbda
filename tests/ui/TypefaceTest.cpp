// The app's own cut of Inter: it holds every character of the app's texts in both languages, draws
// Latin text exactly as the full face does, and leaves what it lacks to the full face.
#include "ui/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QRegularExpression>
#include <QResource>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <set>

namespace {

QByteArray Face(const char* weight) {
    QFile file(QStringLiteral(":/fonts/InterLatin-%1.otf").arg(QLatin1String(weight)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << weight;
    return file.readAll();
}

// Every character of the translations in a translation file, placeholders and all.
std::set<char32_t> CharactersOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    static const QRegularExpression text(
        R"re(<(?:translation|numerusform)>([^<]+)</(?:translation|numerusform)>)re");
    std::set<char32_t> characters;
    const QString all = QString::fromUtf8(file.readAll());
    for (auto m = text.globalMatch(all); m.hasNext();) {
        QString found = m.next().captured(1);
        found.replace("&quot;", "\"").replace("&apos;", "'").replace("&lt;", "<");
        found.replace("&gt;", ">").replace("&amp;", "&");
        for (const char32_t c : found.toUcs4())
            if (c != '\n') characters.insert(c);
    }
    return characters;
}

} // namespace

TEST(Typeface, HoldsEveryCharacterOfTheAppsTextsInEveryWeight) {
    std::set<char32_t> characters =
        CharactersOf(QStringLiteral(KS_SOURCE_DIR "/app/translations/kerbsentinel_en.ts"));
    characters.merge(
        CharactersOf(QStringLiteral(KS_SOURCE_DIR "/app/translations/kerbsentinel_de.ts")));
    ASSERT_GT(characters.size(), 80u);
    EXPECT_TRUE(characters.count(U'ß') && characters.count(U'…') && characters.count(U'„'));
    for (const char* weight : {"Regular", "Medium", "SemiBold", "Bold"}) {
        const QRawFont face(Face(weight), 17);
        ASSERT_TRUE(face.isValid()) << weight;
        EXPECT_EQ(face.familyName(), QStringLiteral("Inter Latin")) << weight;
        for (const char32_t c : characters)
            EXPECT_TRUE(face.supportsCharacter(c))
                << weight << " lacks U+" << std::hex << static_cast<unsigned>(c);
    }
}

TEST(Typeface, DrawsLatinTextAsTheFullFaceAndLeavesTheRestToIt) {
    const QFont font = UiFont(UiTextStyle::Body);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Inter Latin"));
    if (!QFontDatabase::families().contains(QStringLiteral("Inter")))
        GTEST_SKIP() << "the full Inter is not installed";

    // The same advances and kerning, in every weight the app draws with
    const QString latin = QStringLiteral("Straße „Ölwechsel“ – AVAWAY To 12:45 …");
    for (const QFont::Weight weight :
         {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
        const QFont own = UiSystemFont(17, weight);
        QFont full(QStringLiteral("Inter"));
        full.setPixelSize(own.pixelSize());
        full.setWeight(weight);
        EXPECT_DOUBLE_EQ(QFontMetricsF(own).horizontalAdvance(latin),
                         QFontMetricsF(full).horizontalAdvance(latin))
            << weight;
        EXPECT_DOUBLE_EQ(QFontMetricsF(own).height(), QFontMetricsF(full).height()) << weight;
    }

    // Cyrillic, Greek and Latin Extended-B, which the cut lacks, come from the full face, not from
    // another family
    QTextLayout layout(QStringLiteral("Gateway Жук Δέλτα Əli"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::set<QString> families;
    for (const QGlyphRun& run : layout.glyphRuns())
        families.insert(run.rawFont().familyName());
    EXPECT_EQ(families,
              (std::set<QString>{QStringLiteral("Inter Latin"), QStringLiteral("Inter")}));
}
