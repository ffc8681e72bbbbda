// The app in German: every text a screen shows has a German entry, every text of the sources is
// in the translation files with its placeholders kept, and counts take the right plural form.
#include "Harness.h"
#include "app/AppDelegate.h"
#include "app/Start.h"
#include "fleet/Fleet.h"
#include "link/Gateway.h"
#include "screens/TrafficLogScreen.h"
#include "sim/World.h"
#include "texts/Text.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace {

// Its last five characters, F5A01, are what the tour taps as "Kerbsentinel …F5A01", so the two
// must change together.
const char* const Near = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";

// The messages of a translation file: id → translations (one, or one per plural form; an
// unfinished or empty one is left out). Read line by line, as lupdate writes them.
std::map<std::string, std::vector<std::string>> Messages(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    // The ampersand is undone last: "&amp;lt;" has to become "&lt;", and undoing it first would
    // turn it into "<".
    auto unescape = [](QString s) {
        return s.replace("&quot;", "\"")
            .replace("&apos;", "'")
            .replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&amp;", "&")
            .toStdString();
    };
    std::map<std::string, std::vector<std::string>> messages;
    // A message spans several lines, so the dot must match line breaks too, and the lazy groups
    // end each match at its own closing tag.
    static const QRegularExpression message(
        R"re(<message id="(.*?)"(?: numerus="yes")?>\n(.*?)</message>)re",
        QRegularExpression::DotMatchesEverythingOption);
    // An empty element does not match, since at least one character is needed, nor does an opening
    // tag with attributes, such as type="unfinished".
    static const QRegularExpression form(
        R"re(<(?:translation|numerusform)>([^<]+)</(?:translation|numerusform)>)re");
    for (auto m = message.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        // The entry is created even when no form follows, so an empty list means "known but
        // untranslated" and differs from an id that is absent.
        std::vector<std::string>& forms = messages[unescape(match.captured(1))];
        for (auto f = form.globalMatch(match.captured(2)); f.hasNext();)
            forms.push_back(unescape(f.next().captured(1)));
    }
    return messages;
}

// The placeholders of a text, sorted ("%@", "%1$ld", …).
std::multiset<std::string> Placeholders(const std::string& text) {
    // The set keeps repeats but not order, so a translation may move "%@" about yet not drop one
    // of two. A numbered "%1$@" counts as different from "%@".
    static const QRegularExpression placeholder(R"(%(\d+\$)?(@|lld|llu|ld|lu|d|u))");
    std::multiset<std::string> found;
    for (auto m = placeholder.globalMatch(QString::fromStdString(text)); m.hasNext();)
        found.insert(m.next().captured(0).toStdString());
    return found;
}

const QString German = QStringLiteral(KS_SOURCE_DIR "/app/translations/kerbsentinel_de.ts");

} // namespace

// The check goes one way: ids the German file holds but the sources no longer use are not
// reported.
TEST(Translation, EveryTextOfTheSourcesHasAGermanEntryWithItsPlaceholders) {
    // What lupdate finds in the sources today, against what the German file holds.
    QTemporaryDir dir;
    const QString fresh = dir.filePath("fresh.ts");
    QProcess lupdate;
    lupdate.setWorkingDirectory(KS_SOURCE_DIR);
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // Relative to the working folder set above. Texts in a folder not named here go unchecked.
    const QStringList folders = {"adapters", "app",     "backup",   "fakes",    "fleet",
                                 "kit",      "link",    "platform", "protocol", "qr",
                                 "schedule", "screens", "texts",    "ui"};
    // The aliases make lupdate read KitText and KitNoop as Qt's own id functions; without them it
    // would pass over the texts marked that way.
    lupdate.start(KS_LUPDATE,
                  QStringList{"-silent", "-locations", "none", "-extensions", "cpp,h",
                              "-tr-function-alias", "qtTrId+=KitText,QT_TRID_NOOP+=KitNoop"} +
                      folders + QStringList{"-ts", fresh});
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();

    const auto sources = Messages(fresh);
    const auto german = Messages(German);
    // An empty result would let the loop below pass without checking anything.
    ASSERT_GT(sources.size(), 50u);
    for (const auto& [id, unused] : sources) {
        SCOPED_TRACE(id);
        const auto entry = german.find(id);
        ASSERT_NE(entry, german.end()) << "no German entry: run the ks_lupdate target, translate";
        ASSERT_FALSE(entry->second.empty()) << "the German entry is unfinished";
        // Each plural form must keep the placeholders: "%ld Stunde" and "%ld Stunden" both match
        // "%ld hours", while "eine Stunde" would fail.
        for (const std::string& translation : entry->second)
            EXPECT_EQ(Placeholders(translation), Placeholders(id)) << translation;
    }
}

class TranslationTest : public testing::Test {
protected:
    TranslationTest() {
        AppInstallTexts("de");
        // This copy is never installed as a translator; it only answers untranslated(), apart from
        // what the app shows.
        EXPECT_TRUE(german.load(QStringLiteral(":/translations/kerbsentinel_de.qm")));
        // Every text looked up while the test runs is noted, then shown in German.
        KitSetTextLookup([this](const std::string& source) {
            looked[source] = -1;
            return qtTrId(source.c_str()).toStdString();
        });
        KitSetCountLookup([this](const std::string& source, long long count) {
            // The real count is not kept, because only the presence of a translation matters
            // later, not which form was shown.
            looked[source] = 2;
            return qtTrId(source.c_str(), static_cast<int>(count)).toStdString();
        });
    }
    // Both lookups capture this fixture and write to looked, which is destroyed before ui. They
    // have to go here, before the members do.
    ~TranslationTest() override {
        KitSetTextLookup(nullptr);
        KitSetCountLookup(nullptr);
        BluetoothCentral::InstallMaker(nullptr);
    }

    // The texts looked up that the German translation lacks.
    std::vector<std::string> untranslated() const {
        std::vector<std::string> missing;
        for (const auto& [source, count] : looked) {
            // An empty answer is how QTranslator says it has no entry; the source text serves as
            // the message id.
            if (german.translate(nullptr, source.c_str(), nullptr, count).isEmpty())
                missing.push_back(source);
        }
        return missing;
    }

    UiHarness ui;
    SimWorld world;
    QTranslator german;
    std::map<std::string, int> looked; // source → a count to look it up with, -1 for none
};

TEST_F(TranslationTest, EveryShownTextHasAGermanEntry) {
    world.addGateway({.identifier = Near,
                      .nearby = {{"Cargo 7", "D1:01"}},
                      .registered = {"Cargo 7"},
                      .windows = {"12200-20600"}});
    world.install();

    // Every tab, a search, adding the gateway found, the connection's reads, its traffic.
    UiTabs* tabs = ui.showTabs([] {
        std::vector<UiScreen*> roots;
        for (const AppTab& tab : AppTabs()) {
            // Called only so that the title is noted in looked; the result is dropped.
            KitText(tab.title.c_str());
            roots.push_back(tab.screen);
        }
        return roots;
    }());
    ui.settle();
    const int count = static_cast<int>(tabs->screens().size());
    tabs->setSelectedIndex(count - 1); // Gateways
    ui.settle();
    // The label is fetched with qtTrId directly, so that the test's own question does not count as
    // a text the app looked up.
    ASSERT_TRUE(ui.tap(qtTrId("Find gateways nearby").toStdString()));
    ui.advance(7);
    ASSERT_TRUE(ui.tap("Kerbsentinel …F5A01"));
    ui.advance(10);
    ASSERT_TRUE(Gateway::connected());
    Gateway::scanScooters();
    ui.advance(7);
    // A second round through the tabs, now with a gateway connected, notes texts that depend on
    // the connection.
    for (int tab = 0; tab < count; ++tab) {
        tabs->setSelectedIndex(tab);
        ui.advance(1);
    }
    auto* log = new TrafficLogScreen(Near);
    UiNavigation* stack = ui.show(log);
    ui.settle();
    ASSERT_TRUE(ui.tap(qtTrId("Copy").toStdString()));
    ui.settle();

    // If the tour noted next to nothing, the check for missing translations would pass without
    // meaning.
    EXPECT_GT(looked.size(), 20u);
    EXPECT_EQ(untranslated(), std::vector<std::string>{});
    EXPECT_EQ(UiHarness::barTitle(stack), "Datenverkehr");
}

// KitText picks the form and KitFormat puts the number in: for 1, "%ld hours" gives the singular
// form, then "1 Stunde".
TEST_F(TranslationTest, CountsTakeTheirPluralFormInGermanAndInEnglish) {
    struct Case {
        const char* source;
        long long count;
        const char* german;
        const char* english;
    };
    const Case cases[] = {
        {"%ld hours", 1, "1 Stunde", "1 hour"},
        {"%ld hours", 8, "8 Stunden", "8 hours"},
        {"Charging schedule: %ld windows", 1, "Ladeplan: 1 Zeitfenster",
         "Charging schedule: 1 window"},
        {"%ld registered with the gateway", 2, "2 Fahrzeuge am Gateway angemeldet",
         "2 registered with the gateway"},
        {"%ld registered with the gateway", 1, "1 Fahrzeug am Gateway angemeldet",
         "1 registered with the gateway"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.count));
        EXPECT_EQ(KitFormat(KitText(c.source, c.count), {c.count}), c.german);
    }
    AppInstallTexts("en");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.count));
        EXPECT_EQ(KitFormat(KitText(c.source, c.count), {c.count}), c.english);
    }
    // A language the app does not carry: English, with its plurals.
    AppInstallTexts("fr");
    // The raw source would give "1 hours", so this shows that the English plural forms are in use,
    // not just the source text.
    EXPECT_EQ(KitFormat(KitText("%ld hours", 1), {1}), "1 hour");
    EXPECT_EQ(KitText("Disconnected"), "Disconnected");
    AppInstallTexts("de");
    EXPECT_EQ(KitText("Disconnected"), "Getrennt");
    // The placeholder moves from the end of the English text to the front of the German one.
    EXPECT_EQ(KitFormat(KitText("Looking for %@…"), {"Garage"}), "Garage wird gesucht …");
}

TEST(Translation, TheLanguageComesFromTheCommandLine) {
    const char* argv[] = {"kerbsentinel", "--lang=de", "--simulate"};
    AppOptions options;
    std::string out, err;
    // The count of 3 includes the program's name.
    EXPECT_EQ(AppReadArguments(3, const_cast<char**>(argv), options, out, err), std::nullopt);
    EXPECT_EQ(options.language, "de");
}

// A plain TEST, since the fixture would put its own lookups in place of those AppInstallTexts
// leaves.
TEST(Translation, TextsShownWithoutATranslationAreNotedOutsideEnglish) {
    // The German tour fails on what this notes.
    AppInstallTexts("de");
    KitText("Cancel");
    KitText("A text no translator has seen");
    // A count given for a text without plural forms must not make it look untranslated.
    KitText("Cancel", 2);
    EXPECT_EQ(AppUntranslatedTexts(), std::vector<std::string>{"A text no translator has seen"});
    // English shows the source texts themselves: nothing is missing.
    AppInstallTexts("en");
    KitText("A text no translator has seen");
    // The text noted under German must be gone as well, not only the one just asked for.
    EXPECT_TRUE(AppUntranslatedTexts().empty());
    // The lookups outlive this test, so they are cleared for the tests that run after it in the
    // same program.
    KitSetTextLookup(nullptr);
    KitSetCountLookup(nullptr);
}
