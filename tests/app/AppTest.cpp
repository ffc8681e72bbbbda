// The application shell: the window's colours from the Info dictionary, the launch, the key
// prompt on every refused key, the end of the app, and the command line.
#include "Harness.h"
#include "app/AppColour.h"
#include "app/AppDelegate.h"
#include "app/Start.h"
#include "app/Trial.h"
#include "fleet/Fleet.h"
#include "kit/Dialogs.h"
#include "link/Gateway.h"
#include "platform/Notifications.h"
#include "protocol/Protocol.h"
#include "sim/World.h"
#include "texts/Text.h"
#include "ui/Bundle.h"
#include "ui/Colours.h"
#include "ui/Desktop.h"
#include "ui/Fonts.h"
#include "ui/Tabs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTranslator>
#include <ctime>
#include <gtest/gtest.h>
#include <sstream>
#include <utime.h>

namespace {

using Texts = std::vector<std::string>;

// The fixture gives this one identifier to both the simulated gateway and the fleet's entry, which
// is how the two meet when the app connects.
constexpr const char* Address = "9A1C5F00-0000-4000-8000-00000000A001";

// The Info dictionary of a test, given back when the test ends.
class Info {
public:
    // The dictionary is global and the destructor resets it to none rather than to what was set
    // before, so two of these must not overlap. In a loop the object belongs inside the body,
    // where it ends before the next one begins.
    explicit Info(QVariantMap map) { UiSetInfoDictionary(std::move(map)); }
    ~Info() { UiSetInfoDictionary(std::nullopt); }
};

TEST(AppColour, ReadsThreeNumbersOrNumericTexts) {
    // The three floats count only where colour is true; otherwise the test stops at the invalid
    // QColor and leaves them unread.
    struct Case {
        const char* name;
        QVariant value;
        bool colour;
        float red, green, blue;
    };
    const QVariantList orange{255, 128, 0};
    // A channel is its number divided by 255. A text counts as the number it begins with, after
    // ASCII white space: "+1.5e2" is 150, "12abc" is 12, and "3e" is 3 because an exponent without
    // digits is not part of the number. A text with no number at its start gives 0 and still makes
    // a colour. A wrong count of entries, or an entry that is itself a list, gives no colour at
    // all.
    const Case cases[] = {
        {"numbers", orange, true, 1, 128 / 255.f, 0},
        {"numeric texts", QVariantList{"255", " 12.75", "0"}, true, 1, 12.75f / 255, 0},
        {"reals", QVariantList{51.0, 102.0, 204.0}, true, 0.2f, 0.4f, 0.8f},
        {"a text that is no number", QVariantList{"red", 0, 0}, true, 0, 0, 0},
        {"signs, points and exponents", QVariantList{"+1.5e2", "-0.0", ".5E+1"}, true, 150 / 255.f,
         0, 5 / 255.f},
        {"the number a text begins with", QVariantList{"12abc", "\t 7 ", "3e"}, true, 12 / 255.f,
         7 / 255.f, 3 / 255.f},
        {"a point, a sign or an exponent alone", QVariantList{".", "+", "e5"}, true, 0, 0, 0},
        {"the number ends where its form does", QVariantList{"- 5", "1e+x", "1.5.5"}, true, 0,
         1 / 255.f, 1.5f / 255},
        {"only ASCII white space and digits", QVariantList{"\u00a07", "\u0667", "7"}, true, 0, 0,
         7 / 255.f},
        {"beyond 255, unclamped", QVariantList{510, 0, 0}, true, 2, 0, 0},
        {"two", QVariantList{255, 128}, false, 0, 0, 0},
        {"four", QVariantList{255, 128, 0, 1}, false, 0, 0, 0},
        {"not a list", QString("255,128,0"), false, 0, 0, 0},
        {"a list inside", QVariantList{QVariantList{1}, 0, 0}, false, 0, 0, 0},
        {"missing", QVariant(), false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap map;
        // An invalid QVariant stands for an absent key, so the case "missing" has a dictionary
        // with no entry rather than an empty one.
        if (c.value.isValid()) map.insert("AppTint", c.value);
        const Info info(map);
        const QColor colour = AppColorFromInfo("AppTint");
        ASSERT_EQ(colour.isValid(), c.colour);
        if (!c.colour) continue;
        float red = 0, green = 0, blue = 0, alpha = 0;
        // Read as floats because eight-bit channels would hide two of the cases: 510 must come
        // back as 2, and 12.75 / 255 = 0.05 must differ from 13 / 255 = 0.051. The tolerance of
        // 0.0001 is finer than that gap.
        colour.getRgbF(&red, &green, &blue, &alpha);
        EXPECT_NEAR(red, c.red, 1e-4);
        EXPECT_NEAR(green, c.green, 1e-4);
        EXPECT_NEAR(blue, c.blue, 1e-4);
        EXPECT_EQ(alpha, 1);
    }
}

// No Info object is alive here, so the values come from the bundle's own dictionary and not from a
// test's map.
TEST(AppColour, TheBundleCarriesTheColoursAndTheUsageTexts) {
    EXPECT_EQ(AppColorFromInfo("AppTint"), QColor(20, 128, 106));
    EXPECT_EQ(AppColorFromInfo("AppBackground"), QColor(242, 242, 247));
    // iOS ends an app that reaches for Bluetooth, the camera or the photo library without the
    // matching usage text, so an empty one counts as a failure.
    for (const char* key : {"NSBluetoothAlwaysUsageDescription", "NSCameraUsageDescription",
                            "NSPhotoLibraryUsageDescription"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(UiInfoValue(key).toString().isEmpty());
    }
    EXPECT_TRUE(UiBundleDrawing("logo"));
}

// The app launched on a simulated gateway that the phone knows with the factory key.
class Shell : public testing::Test {
protected:
    Shell() {
        world.install();
        SimGatewaySetup setup;
        setup.identifier = Address;
        setup.nearby = {{"Cargo 7", "D1:00:00:00:00:01"}};
        // The gateway's own key. Fleet::add below passes no key, so the phone goes on using
        // ProtocolDefaultKey, and connecting is refused until a test stores this one.
        setup.key = "654321";
        world.addGateway(setup);
        Fleet::add(Address, std::nullopt);
        Notifications::observe(GatewayChanged, [this] { ++changes; });
    }

    // The ASSERT in this helper leaves only the helper when it fails: the test that called it goes
    // on, without the settling. Tests that need tabs do not use it, since they launch a delegate
    // of their own.
    void launch() {
        UiSetAppDelegate(&delegate);
        ASSERT_TRUE(delegate.didFinishLaunchingWithOptions(application));
        phone.settle();
    }

    // Connects with the key the phone has and lets the gateway refuse it.
    void refused() {
        // Three seconds of the harness's time cover the search, the connection and the answer to
        // the key; the same wait with the right key ends connected.
        Gateway::connect();
        phone.advance(3);
    }

    // The order of these members matters: they are built downwards and destroyed upwards, so the
    // harness exists before the world and the delegate and outlives both. The constructor's body
    // runs after all of them are built.
    UiHarness phone;
    SimWorld world;
    // With no tabs the window has no screens of its own, which is enough for the tests of status,
    // colours and prompts.
    AppDelegate delegate{[] { return std::vector<AppTab>{}; }};
    UiApplication application;
    int changes = 0;
};

TEST_F(Shell, LaunchSaysDisconnectedQuietlyAndColoursTheWindow) {
    // The background is a proper colour, while the tint has two numbers instead of three and so
    // gives none. One launch thus shows both outcomes, and that a bad tint does not spoil the
    // background.
    const Info info(
        {{"AppBackground", QVariantList{255, 128, 0}}, {"AppTint", QVariantList{0, 0}}});
    launch();
    EXPECT_EQ(Gateway::status(), "Disconnected");
    // The status is set without a GatewayChanged post, so observers are not woken for a state that
    // nothing has changed yet.
    EXPECT_EQ(changes, 0);
    ASSERT_NE(delegate.window(), nullptr);
    EXPECT_TRUE(delegate.window()->isVisible());
    EXPECT_EQ(delegate.window()->backgroundColour(), QColor(255, 128, 0));
    EXPECT_FALSE(delegate.window()->tintColour().isValid()); // left at the platform's
    // tintColour() is what was set, here an invalid colour; tint() is what is used, and falls back
    // to the system's blue.
    EXPECT_EQ(delegate.window()->tint(), UiSystemBlue());
    EXPECT_FALSE(Gateway::connecting()); // nothing connects at launch
}

TEST_F(Shell, TheDesktopKnowsTheAppByItsLauncherEntryFromTheStart) {
    // Wayland compositors find the app's icon and name through the launcher entry of that name.
    const QStringList entries =
        QDir(QStringLiteral(KS_SOURCE_DIR "/app/desktop")).entryList({QStringLiteral("*.desktop")});
    // Exactly one entry must exist, or front() below could compare against the wrong one.
    ASSERT_EQ(entries.size(), 1);
    // The name is global to the process, and an earlier test's launch may have left it set.
    // Emptied first, it can only come from this launch.
    QGuiApplication::setDesktopFileName({});
    launch();
    // Qt keeps the name without its extension, while the folder listing has it, so the extension
    // is added before comparing.
    EXPECT_EQ(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"), entries.front());
}

TEST_F(Shell, MissingColoursGiveTheSystemBackground) {
    // Four numbers are no colour, and AppTint is absent altogether: the malformed and the missing
    // value both lead to the default.
    const Info info({{"AppBackground", QVariantList{1, 2, 3, 4}}});
    launch();
    EXPECT_EQ(delegate.window()->backgroundColour(), UiSystemBackground());
    EXPECT_FALSE(delegate.window()->tintColour().isValid());
}

TEST_F(Shell, TheTabsAreStacksWithLargeTitlesTaggedByIndex) {
    AppDelegate tabbed([] {
        return std::vector<AppTab>{{new UiScreen, "Home", "house.fill"},
                                   {new UiScreen, "Gateways", "cpu"}};
    });
    ASSERT_TRUE(tabbed.didFinishLaunchingWithOptions(application));
    auto* tabs = qobject_cast<UiTabs*>(tabbed.window()->rootScreen());
    ASSERT_NE(tabs, nullptr);
    // An ASSERT, because the loop and the lines after it index the screens up to 1.
    ASSERT_EQ(tabs->screens().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        auto* stack = qobject_cast<UiNavigation*>(tabs->screens()[static_cast<std::size_t>(i)]);
        ASSERT_NE(stack, nullptr);
        EXPECT_TRUE(stack->prefersLargeTitles());
        // The tag is the position in the list the delegate was given, so the first tab has 0 and
        // the second 1.
        EXPECT_EQ(stack->tabBarItem().tag, i);
    }
    EXPECT_EQ(tabs->screens()[1]->tabBarItem().title, "Gateways");
    EXPECT_EQ(tabs->screens()[1]->tabBarItem().symbol, "cpu");
}

TEST(DesktopText, GrowsWithALargerDesktopFontOnly) {
    // The scale is the font's size over 11 points, held between 1 and 2: 13.75 / 11 = 1.25 and
    // 16.5 / 11 = 1.5, while 9 would give 0.82 and stays at 1, and 30 would give 2.73 and stops at
    // 2. QFont reports -1 points when its size was set in pixels, and that too gives 1.
    const struct {
        double points; // the desktop's font; -1: given in pixels
        double scale;
    } cases[] = {{-1, 1}, {9, 1}, {10, 1}, {11, 1}, {13.75, 1.25}, {16.5, 1.5}, {22, 2}, {30, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_DOUBLE_EQ(UiTextScaleFor(c.points), c.scale);
    }
}

TEST_F(Shell, TheDesktopsColoursAndTextSizeTakeHoldWhileTheAppRuns) {
    AppDelegate tabbed([] {
        return std::vector<AppTab>{{new UiScreen, "Home", "house.fill"},
                                   {new UiScreen, "Gateways", "cpu"}};
    });
    ASSERT_TRUE(tabbed.didFinishLaunchingWithOptions(application));
    UiFollowDesktop(true);
    auto* before = qobject_cast<UiTabs*>(tabbed.window()->rootScreen());
    ASSERT_NE(before, nullptr);
    // The second tab, because a window built anew would show the first by itself and prove nothing
    // about the selection being carried over.
    before->setSelectedIndex(1);
    const int body = UiFont(UiTextStyle::Body).pixelSize();
    // Palette and font belong to the whole application, so they are kept here and put back further
    // down, which also serves as the desktop's change back to light.
    const QPalette palette = QGuiApplication::palette();
    const QFont font = QGuiApplication::font();

    // The desktop turns dark and its text larger: the window is built anew, on the same tab
    QPalette dark = palette;
    // The window colour alone is changed: a dark one is enough for the desktop to count as dark.
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QGuiApplication::setPalette(dark);
    QFont large = font;
    // 16.5 points over the usual 11 makes the scale of 1.5 expected below.
    large.setPointSizeF(16.5);
    QGuiApplication::setFont(large);
    // The changes take hold while events are processed, so the checks have to come after this.
    phone.settle();
    EXPECT_EQ(UiCurrentAppearance(), UiAppearance::Dark);
    EXPECT_DOUBLE_EQ(UiTextScale(), 1.5);
    EXPECT_EQ(UiSystemBackground(), QColor(0, 0, 0));
    auto* after = qobject_cast<UiTabs*>(tabbed.window()->rootScreen());
    ASSERT_NE(after, nullptr);
    // The old pointer is only compared, never followed, since the tabs it pointed to may be gone
    // by now.
    EXPECT_NE(after, before);
    EXPECT_EQ(after->selectedIndex(), 1);
    // Pixel sizes are whole numbers, so the result may be off by a fraction: a body of 17 would
    // scale to 25.5.
    EXPECT_NEAR(UiFont(UiTextStyle::Body).pixelSize(), body * 1.5, 1);

    // An appearance the user chose stays; the text size still follows
    UiFollowDesktop(false);
    // The desktop is light again, but following is off, so the appearance must stay dark. Only the
    // text size goes back, to the body size measured at the start.
    QGuiApplication::setPalette(palette);
    QGuiApplication::setFont(font);
    phone.settle();
    EXPECT_EQ(UiCurrentAppearance(), UiAppearance::Dark);
    EXPECT_DOUBLE_EQ(UiTextScale(), UiDesktopTextScale());
    EXPECT_EQ(UiFont(UiTextStyle::Body).pixelSize(), body);
    // The appearance is global and would otherwise stay dark for the tests that run after this
    // one.
    UiSetAppearance(UiAppearance::Light);
}

TEST_F(Shell, ARefusedKeyAsksForTheKey) {
    launch();
    refused();
    EXPECT_EQ(Gateway::status(), "The gateway refused the key.");
    // The texts come in the order title, message, field, buttons. "Enter Key" is what the empty
    // field shows; once something is typed, that stands in its place.
    EXPECT_EQ(phone.alertTexts(),
              (Texts{"Authentication Required",
                     "Gateway 1 refused the key this phone has for it. Enter that gateway's key.",
                     "Enter Key", "Cancel", "Connect"}));
    EXPECT_EQ(phone.alert()->textFields().front()->inputMethodHints(),
              Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);

    // Cancel: nothing; the status line keeps its word.
    ASSERT_TRUE(phone.answer("Cancel"));
    EXPECT_EQ(phone.alert(), nullptr);
    EXPECT_EQ(Gateway::status(), "The gateway refused the key.");
    // Cancelling stores nothing, so the phone still has the key that was refused.
    EXPECT_EQ(Fleet::key(Fleet::current()), ProtocolDefaultKey);
}

TEST_F(Shell, FiveDigitsAreRefusedWithoutConnecting) {
    launch();
    refused();
    // The number of calls the Bluetooth central has received so far. If it is unchanged at the
    // end, the short key started neither a search nor a connection.
    const std::size_t connects = world.central()->calls().size();
    ASSERT_TRUE(phone.type("12345"));
    ASSERT_TRUE(phone.answer("Connect"));
    // Asked again with what was typed, and what is wrong with it.
    EXPECT_EQ(phone.alertTexts(), (Texts{"Authentication Required", "Key must be 6-10 digits",
                                         "12345", "Cancel", "Connect"}));
    // Time passes before the checks, so that a connection begun with a delay would show up too.
    phone.advance(1);
    EXPECT_EQ(Fleet::key(Fleet::current()), ProtocolDefaultKey);
    EXPECT_FALSE(Gateway::connecting());
    EXPECT_EQ(world.central()->calls().size(), connects);
}

TEST_F(Shell, SixDigitsWithSpacesAroundAreStoredAndConnect) {
    launch();
    refused();
    // The spaces are dropped before the key is judged and stored: nine characters are typed, and
    // the six digits are kept.
    ASSERT_TRUE(phone.type("  654321 "));
    ASSERT_TRUE(phone.answer("Connect"));
    // Checked before time moves on: the key is stored as part of the answer, not once the gateway
    // has accepted it.
    EXPECT_EQ(Fleet::key(Fleet::current()), "654321");
    phone.advance(0.2);
    // The search is under way 0.2 seconds after the answer, without the user asking to connect
    // again.
    EXPECT_EQ(Gateway::status(), "Looking for Gateway 1…");
    phone.advance(3);
    EXPECT_TRUE(Gateway::connected());
    EXPECT_EQ(phone.alert(), nullptr);
}

TEST_F(Shell, ThePromptWaitsForTheAlertOnScreen) {
    launch();
    KitAlert(KitTop(), "Something else", std::nullopt);
    refused();
    // With the three seconds in refused() the prompt has had ample time to appear; it must neither
    // cover nor replace the alert on screen.
    phone.advance(2);
    EXPECT_EQ(phone.alertTexts(), (Texts{"Something else", "OK"}));

    ASSERT_TRUE(phone.answer("OK"));
    // Answering does not bring the prompt at once. It follows within the next half second, so no
    // alert is up in between.
    EXPECT_EQ(phone.alert(), nullptr);
    phone.advance(0.5);
    ASSERT_NE(phone.alert(), nullptr);
    EXPECT_EQ(phone.alertTexts().front(), "Authentication Required");
}

TEST_F(Shell, TwoRefusalsGiveTwoPromptsOneAfterTheOther) {
    launch();
    // Posted directly, since two refusals in quick succession are hard to get from a gateway. The
    // prompt depends on the notification alone, not on a connection.
    Notifications::post(GatewayAuthFailed);
    Notifications::post(GatewayAuthFailed);
    phone.settle();
    // A QPointer turns null when its object is deleted. That is how the check below knows the
    // first prompt is really gone and the alert on screen is another one.
    const QPointer<UiScreen> first = phone.alert();
    ASSERT_NE(first, nullptr);
    phone.advance(1.5);
    EXPECT_EQ(phone.alert(), first); // never stacked
    ASSERT_TRUE(phone.answer("Cancel"));
    phone.advance(0.5);
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(phone.alert(), nullptr);
    EXPECT_EQ(phone.alertTexts().front(), "Authentication Required");
    ASSERT_TRUE(phone.answer("Cancel"));
    phone.advance(2);
    // Two refusals were posted and two prompts answered, so a third would mean that one refusal
    // was counted twice.
    EXPECT_EQ(phone.alert(), nullptr);
}

TEST_F(Shell, AFailedSaveIsToldAtOnceWithItsReason) {
    launch();
    // Writes under the key "fleet", where the gateways are saved, now fail with the reason set on
    // the next line, which the alert has to put into words.
    phone.defaults.failing.insert("fleet");
    phone.defaults.failsWith = KeyValueFailure::DiskFull;
    Fleet::rename(Address, "Garage");
    phone.settle();
    EXPECT_EQ(phone.alertTexts(),
              (Texts{"Not saved",
                     "Your gateways could not be saved: the disk is full. The app tries again "
                     "with your next change; until then, what you changed lasts only while the "
                     "app runs.",
                     "OK"}));
    ASSERT_TRUE(phone.answer("OK"));
    // Told once while saves go on failing; the next change that saves writes everything
    Fleet::rename(Address, "Garage 2");
    phone.settle();
    EXPECT_EQ(phone.alert(), nullptr);
    phone.defaults.failing.clear();
    // A change to something else, made once saving works again. The saved text must also hold
    // "Garage 2", whose own save failed, so a save writes the whole fleet and not just the last
    // change.
    Fleet::setDetail(Address, "Colour", "Red");
    EXPECT_NE(phone.defaults.values.at("fleet").find("Garage 2"), std::string::npos);
}

TEST(AppTrials, TheTrialFoldersOfEndedRunsGoOnStart) {
    QTemporaryDir parent;
    // This folder is made the way the app makes it, so its lock is held by the running process and
    // it must survive the cleaning.
    const QString running = AppMakeTrialProfile(parent.path());
    ASSERT_FALSE(running.isEmpty());
    EXPECT_TRUE(QFileInfo(running).fileName().startsWith("kerbsentinel-trial-"));
    const auto make = [&parent](const char* name, bool lock) {
        const QString folder = parent.filePath(name);
        QDir().mkpath(folder);
        QFile settings(folder + "/settings.kerbsentinel");
        settings.open(QIODevice::WriteOnly);
        // The unnamed QFile creates the lock file and closes it at the end of the statement. What
        // stays behind is a lock that nobody holds, as after a run that was killed.
        if (lock) QFile(folder + "/.running").open(QIODevice::WriteOnly); // no process holds it
        return folder;
    };
    // Killed has a lock without a holder and goes at once. Older1 and Start1 have no lock, so
    // their age decides. The last folder also has an unheld lock, but lacks the prefix of trial
    // folders and must be left alone.
    const QString killed = make("kerbsentinel-trial-Killed", true);
    const QString older = make("kerbsentinel-trial-Older1", false);
    const QString starting = make("kerbsentinel-trial-Start1", false);
    const QString other = make("something-else", true);
    // The folders' times are the file system's: the present is the time it gave the newest
    const QDateTime now = QFileInfo(starting).lastModified();
    const std::time_t hour = now.toSecsSinceEpoch() - 3600;
    const utimbuf hourAgo{hour, hour};
    // Done after the folder is filled, because creating a file inside it would set its time back
    // to the present.
    ASSERT_EQ(::utime(QFile::encodeName(older).constData(), &hourAgo), 0);

    // Two are removed: the folder with the unheld lock, and the one without a lock that is 3600
    // seconds old.
    EXPECT_EQ(AppRemoveStaleTrials(parent.path(), now), 2);
    EXPECT_TRUE(QFileInfo::exists(running));  // its process (this one) holds it
    EXPECT_TRUE(QFileInfo::exists(starting)); // no lock yet, but only just made
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_FALSE(QFileInfo::exists(older));
}

TEST_F(Shell, TerminatingStopsTheSearchAndTheConnection) {
    launch();
    // The right key is stored beforehand, so that the connection succeeds and there is something
    // to end.
    Fleet::setKey(Address, "654321");
    Gateway::connect();
    phone.advance(3);
    ASSERT_TRUE(Gateway::connected());
    // The search runs beside the open connection. Both are asserted to be active before
    // terminating; otherwise the checks afterwards would pass without proving anything.
    Gateway::find();
    phone.advance(0.2);
    ASSERT_TRUE(Gateway::finding());

    delegate.willTerminate(application);
    phone.advance(3);
    EXPECT_FALSE(Gateway::finding());
    EXPECT_FALSE(Gateway::connected());
    // The central's record of calls shows that the search and the connection were ended through
    // Bluetooth itself, not merely forgotten by the app's state.
    const std::vector<std::string>& calls = world.central()->calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "stop"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "cancel"), calls.end());
}

TEST(AppArguments, HelpVersionWorldsAndMistakes) {
    // Runs the parser as main would and gives back its verdict: no value means the app should
    // start, 0 that help or version was asked for, 1 that the world file cannot be used, and 2
    // that the arguments are wrong.
    auto read = [](std::vector<std::string> arguments, std::string& out, std::string& err,
                   AppOptions& options) {
        // The program's name takes the first place, as in a real argv. It is inserted before the
        // pointers are collected, because inserting moves the strings they would point to.
        arguments.insert(arguments.begin(), "kerbsentinel");
        std::vector<char*> argv;
        for (std::string& a : arguments)
            argv.push_back(a.data());
        out.clear();
        err.clear();
        return AppReadArguments(static_cast<int>(argv.size()), argv.data(), options, out, err);
    };
    std::string out, err;
    {
        AppOptions options;
        EXPECT_EQ(read({"--help"}, out, err, options), 0);
        EXPECT_NE(out.find("--simulate"), std::string::npos);
    }
    {
        AppOptions options;
        EXPECT_EQ(read({"--version"}, out, err, options), 0);
        EXPECT_EQ(out, "kerbsentinel " KS_VERSION_TEXT "\n");
    }
    {
        AppOptions options;
        EXPECT_EQ(read({"--simulate"}, out, err, options), std::nullopt);
        ASSERT_NE(options.world, nullptr);
        // Without a file, --simulate brings a built-in world of three gateways.
        EXPECT_EQ(options.world->gateways().size(), 3u);
    }
    {
        AppOptions options;
        EXPECT_EQ(read({"--simulate=/no/such/world.json"}, out, err, options), 1);
        EXPECT_NE(err.find("cannot open the world file /no/such/world.json"), std::string::npos);
    }
    {
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        file.write("{ not a world");
        // QFile buffers what is written, so without the flush the parser could open a file that is
        // still empty.
        file.flush();
        AppOptions options;
        EXPECT_EQ(read({"--simulate=" + file.fileName().toStdString()}, out, err, options), 1);
        EXPECT_NE(err.find("cannot be used"), std::string::npos);
        EXPECT_EQ(options.world, nullptr);
    }
    {
        // The tour is a program of its own: the app neither lists nor takes it.
        AppOptions options;
        EXPECT_EQ(read({"--help"}, out, err, options), 0);
        EXPECT_EQ(out.find("--tour"), std::string::npos);
        EXPECT_EQ(read({"--tour=/tmp/nowhere"}, out, err, options), 2);
    }
    {
        // A run at a set moment: a day of the week (1 Monday) and a time, as the schedule writes
        // them; kept out of the help.
        AppOptions options;
        EXPECT_EQ(read({"--local-time=61200"}, out, err, options), std::nullopt);
        // The first digit is the day and the other four the time: 61200 is day 6 at 12:00. Counted
        // in minutes from the start of Monday, that is 5 * 1440 + 720 = 7920.
        EXPECT_EQ(options.localTime, 5 * 1440 + 12 * 60);
        // In turn: a day 8, an hour 24, one digit too few, one digit too many, and nothing at all.
        for (const char* wrong : {"--local-time=81200", "--local-time=12400", "--local-time=1120",
                                  "--local-time=112000", "--local-time="}) {
            SCOPED_TRACE(wrong);
            AppOptions refused;
            EXPECT_EQ(read({wrong}, out, err, refused), 2);
            EXPECT_NE(err.find("--local-time needs a day and time"), std::string::npos);
        }
        EXPECT_EQ(read({"--help"}, out, err, options), 0);
        EXPECT_EQ(out.find("--local-time"), std::string::npos);
    }
    {
        // Every option with its value; a bare --simulate takes nothing from the next argument
        AppOptions options;
        EXPECT_EQ(read({"--simulate", "--lang=de", "--profile=/tmp/p", "--appearance=dark",
                        "--kit-sample", "--backup=/tmp/b"},
                       out, err, options),
                  std::nullopt);
        EXPECT_NE(options.world, nullptr);
        EXPECT_EQ(options.language, "de");
        EXPECT_EQ(options.profile, "/tmp/p");
        EXPECT_EQ(options.appearance, "dark");
        EXPECT_TRUE(options.kitSample);
        EXPECT_EQ(options.backup, "/tmp/b");
        EXPECT_EQ(read({"-h"}, out, err, options), 0);
        EXPECT_NE(out.find("--simulate"), std::string::npos);
    }
    // The text said is only how the error begins; more may follow it, so the comparison below cuts
    // the error to that length.
    struct Mistake {
        std::vector<std::string> arguments;
        std::string said;
    };
    const Mistake mistakes[] = {
        {{"--frobnicate"}, "kerbsentinel: unknown argument '--frobnicate'\n"},
        {{"--simulate", "stray"}, "kerbsentinel: unknown argument 'stray'\n"},
        {{"--kit-sample=yes"}, "kerbsentinel: unknown argument '--kit-sample=yes'\n"},
        {{"--simulate", "--profile"}, "kerbsentinel: --profile needs a value: --profile=DIR\n"},
        {{"--appearance=blue"}, "kerbsentinel: --appearance is light or dark, not 'blue'\n"},
        {{"--backup=a", "--restore=b"},
         "kerbsentinel: --backup and --restore cannot go together\n"},
    };
    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(mistake.arguments.back());
        AppOptions options;
        EXPECT_EQ(read(mistake.arguments, out, err, options), 2);
        EXPECT_EQ(err.substr(0, mistake.said.size()), mistake.said);
        // Mistakes are reported on the error text alone, so output that is piped elsewhere stays
        // empty.
        EXPECT_EQ(out, "");
    }
}

} // namespace

namespace {

// A translation of two texts into German, as a translation file would give them.
class German final : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (context && *context) return {}; // the app's texts are keyed by their source alone
        if (QByteArrayView(source) == "Disconnected") return QStringLiteral("Getrennt");
        if (QByteArrayView(source) == "Looking for %@…") return QStringLiteral("Suche %@ …");
        // A null string tells Qt that this translator does not know the text. With no other
        // translator knowing it, the source text itself is used.
        return {};
    }
    // A QTranslator without a loaded file counts as empty, and installTranslator would then report
    // failure and announce no change of language.
    bool isEmpty() const override { return false; }
};

TEST(AppTexts, LookedUpThroughQtsTranslations) {
    AppInstallTexts();
    EXPECT_EQ(KitText("Disconnected"), "Disconnected");
    EXPECT_EQ(KitText("Looking for %@…"), "Looking for %@…");

    German german;
    QCoreApplication::installTranslator(&german);
    EXPECT_EQ(KitText("Disconnected"), "Getrennt");
    // The value goes in after the translation, which is why a translation has to keep the %@ but
    // may place it where its grammar wants it.
    EXPECT_EQ(KitFormat(KitText("Looking for %@…"), {"Gateway 1"}), "Suche Gateway 1 …");
    EXPECT_EQ(KitText("Connected to the gateway"), "Connected to the gateway");
    // The translator is a local object, so it is taken out before it ends; the lookup is global
    // and is reset for the tests that follow.
    QCoreApplication::removeTranslator(&german);
    KitSetTextLookup(nullptr);
}

} // namespace

namespace {

// A global, because Qt takes a plain function as its message handler, and such a function cannot
// capture a local list.
std::vector<std::string> Heard;

void Record(QtMsgType, const QMessageLogContext&, const QString& message) {
    Heard.push_back(message.toStdString());
}

TEST(PluginChatter, TheMediaPluginsCodecListingStaysOutOfTheAppsOutput) {
    // Record goes in before the app's filter, so that what the filter lets through arrives here.
    // The handler found in place is kept and put back at the end, which also removes the filter.
    const QtMessageHandler before = qInstallMessageHandler(Record);
    AppQuietPluginChatter();
    // Emptied here, so that only the three messages below count.
    Heard.clear();
    qDebug() << ">>>> listing codecs";
    qDebug() << "the app's own line";
    qWarning() << "a warning";
    qInstallMessageHandler(before);
    EXPECT_EQ(Heard, (std::vector<std::string>{"the app's own line", "a warning"}));
}

} // namespace
