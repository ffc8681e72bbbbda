// Moving to a new phone as a user meets it on the Gateways tab: backing up every gateway behind a
// passphrase asked twice into a file saved where the user says, and restoring one after seeing
// what it holds, choosing per gateway; on libsodium at its smallest limits.
#include "screens/BackupScreen.h"

#include "Harness.h"
#include "adapters/sodium/SodiumCrypto.h"
#include "fakes/FakeDesktopChooser.h"
#include "fakes/FakeImages.h"
#include "fleet/Fleet.h"
#include "platform/SecureStore.h"
#include "screens/FileChooser.h"
#include "screens/FolderChooser.h"
#include "screens/GatewaysScreen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

bool Has(const Texts& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// libsodium, with its smallest limits as the ones a new backup is written with.
class QuickCrypto final : public Crypto {
public:
    Limits moderate() const override { return _sodium.smallest(); }
    Limits smallest() const override { return _sodium.smallest(); }
    std::optional<std::string> derive(std::string_view p, std::string_view s, Limits l) override {
        return _sodium.derive(p, s, l);
    }
    std::string seal(std::string_view k, std::string_view n, std::string_view a,
                     std::string_view p) override {
        return _sodium.seal(k, n, a, p);
    }
    std::optional<std::string> open(std::string_view k, std::string_view n, std::string_view a,
                                    std::string_view s) override {
        return _sodium.open(k, n, a, s);
    }
    std::string random(std::size_t count) override { return _sodium.random(count); }
    void wipe(std::string& bytes) override { _sodium.wipe(bytes); }

private:
    SodiumCrypto _sodium;
};

class BackupScreens : public testing::Test {
protected:
    BackupScreens() {
        Crypto::Install(&crypto);
        Fleet::add("AA:BB:CC:DD:EE:01", "1234567");
        Fleet::rename("AA:BB:CC:DD:EE:01", "Garage");
        ui.show(screen);
        ui.settle();
    }
    ~BackupScreens() override { Crypto::Install(nullptr); }

    FileChooser* chooser() {
        auto* stack = qobject_cast<UiNavigation*>(ui.window().rootScreen()->presentedScreen());
        return stack ? qobject_cast<FileChooser*>(stack->topScreen()) : nullptr;
    }
    RestoreScreen* restoring() {
        auto* stack = qobject_cast<UiNavigation*>(ui.window().rootScreen()->presentedScreen());
        return stack ? qobject_cast<RestoreScreen*>(stack->topScreen()) : nullptr;
    }
    // Types into the top alert's fields, in order, and answers it.
    void enter(const std::vector<std::string>& texts, const std::string& button) {
        ASSERT_TRUE(ui.alert());
        const auto fields = ui.alert()->textFields();
        ASSERT_EQ(fields.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
            fields[i]->setText(QString::fromStdString(texts[i]));
        ASSERT_TRUE(ui.answer(button));
        ui.advance(1);
    }
    // A backup file in the folder, where the chooser lists it and the images seam reads it.
    std::string place(const std::string& name, const std::string& bytes) {
        const std::string path = folder.path().toStdString() + "/" + name;
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
        images.files[path] = bytes;
        return path;
    }
    // Opens the restore flow on the folder and picks its first file.
    void pickFirst() {
        ASSERT_TRUE(ui.tap("Restore from a backup…"));
        ui.advance(1);
        ASSERT_TRUE(chooser());
        chooser()->open(folder.path().toStdString());
        ui.advance(1);
        ASSERT_EQ(chooser()->paths().size(), 1u);
        chooser()->choose(0);
        ui.advance(1);
    }

    UiHarness ui;
    FakeImages images;
    QuickCrypto crypto;
    QTemporaryDir folder;
    GatewaysScreen* screen = new GatewaysScreen;
};

} // namespace

TEST_F(BackupScreens, BackingUpAsksForAPassphraseTwiceThenWhereToSave) {
    ASSERT_TRUE(ui.tap("Back up all gateways…"));
    ui.advance(1);
    ASSERT_TRUE(ui.alert());
    EXPECT_EQ(ui.alert()->alertTitle(), "Choose a passphrase");
    for (QLineEdit* field : ui.alert()->textFields())
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);

    // Too short, then not the same twice: said, then asked again
    struct Case {
        std::vector<std::string> typed;
        const char* said;
    } const cases[] = {
        {{"short", "short"}, "The passphrase needs at least 10 characters."},
        {{"garage and yard", "garage and yarn"}, "The two passphrases are not the same."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        enter(c.typed, "Next");
        ASSERT_TRUE(ui.alert());
        EXPECT_EQ(ui.alert()->alertTitle(), c.said);
        ASSERT_TRUE(ui.answer("OK"));
        ui.advance(1);
        ASSERT_TRUE(ui.alert());
        EXPECT_EQ(ui.alert()->alertTitle(), "Choose a passphrase");
    }
    enter({"garage and yard", "garage and yard"}, "Next");

    // The save form offers the day's name; the file goes where the user is
    ASSERT_TRUE(chooser());
    const std::string name = "Kerbsentinel backup 2027-01-05.kbackup"; // the harness's day
    EXPECT_EQ(chooser()->nameField()->text().toStdString(), name);
    chooser()->open(folder.path().toStdString());
    ui.advance(1);
    chooser()->save();
    ui.advance(1);
    EXPECT_FALSE(chooser());
    const std::string path = folder.path().toStdString() + "/" + name;
    ASSERT_TRUE(images.files.count(path));
    EXPECT_TRUE(Has(UiHarness::texts(ui.window().rootScreen()->view()), "1 gateways backed up"));
    const BackupOpened opened = BackupOpen(images.files[path], "garage and yard");
    ASSERT_TRUE(opened.contents);
    EXPECT_EQ(opened.contents->gateways.size(), 1u);
}

TEST_F(BackupScreens, RestoringShowsWhatTheBackupHoldsBeforeAnythingChanges) {
    Fleet::add("AA:BB:CC:DD:EE:02", "2222222");
    Fleet::rename("AA:BB:CC:DD:EE:02", "Yard");
    const std::string file = *BackupSeal(BackupMake(), "garage and yard", crypto.smallest());
    Fleet::remove("AA:BB:CC:DD:EE:02");
    Fleet::rename("AA:BB:CC:DD:EE:01", "Shed");
    place("moved.kbackup", file);

    // A wrong passphrase is said, and can be tried again
    pickFirst();
    ASSERT_TRUE(ui.alert());
    EXPECT_EQ(ui.alert()->alertTitle(), "Passphrase of the backup");
    enter({"garage and yarn"}, "Next");
    ASSERT_TRUE(ui.alert());
    EXPECT_TRUE(Has(ui.alertTexts(),
                    "The passphrase is wrong, or the backup was changed since it was made."));
    ASSERT_TRUE(ui.answer("Try again"));
    ui.advance(1);
    enter({"garage and yard"}, "Next");

    // What it holds; nothing changed until Restore
    ASSERT_TRUE(restoring());
    Texts shown = UiHarness::texts(restoring());
    EXPECT_TRUE(Has(shown, "2 gateways: 1 new, 1 already here"));
    EXPECT_TRUE(Has(shown, "Here already as Shed"));
    EXPECT_TRUE(Has(shown, "Keep this phone's"));
    ASSERT_TRUE(ui.tap("Keep this phone's"));
    EXPECT_TRUE(Has(UiHarness::texts(restoring()), "Take the backup's"));
    EXPECT_EQ(Fleet::gateways().size(), 1u);
    EXPECT_EQ(Fleet::name(Fleet::gateway("AA:BB:CC:DD:EE:01")), "Shed");

    ASSERT_TRUE(ui.tap("Restore"));
    ui.advance(1);
    EXPECT_FALSE(restoring());
    EXPECT_EQ(Fleet::name(Fleet::gateway("AA:BB:CC:DD:EE:01")), "Garage");
    EXPECT_EQ(Fleet::key(Fleet::gateway("AA:BB:CC:DD:EE:02")), "2222222");
    EXPECT_TRUE(Has(UiHarness::texts(ui.window().rootScreen()->view()), "2 gateways restored"));
}

TEST_F(BackupScreens, AFileOfAnotherKindIsSaidBeforeAPassphraseIsAsked) {
    place("holiday.kbackup", "\x89PNG\r\n\x1a\n and the rest of a picture");
    pickFirst();
    ASSERT_TRUE(ui.alert());
    EXPECT_EQ(ui.alert()->alertTitle(), "The backup did not open");
    EXPECT_TRUE(Has(ui.alertTexts(), "This file is not a Kerbsentinel backup."));
}

TEST_F(BackupScreens, TheDesktopsOwnChooserIsAskedWhereItIsOffered) {
    FakeDesktopChooser desktop;
    const std::string picture = place("holiday.kbackup", "\x89PNG\r\n\x1a\n and the rest");

    // Cancelled: nothing follows, and the window's chooser never opens.
    ASSERT_TRUE(ui.tap("Restore from a backup…"));
    ui.advance(1);
    EXPECT_FALSE(chooser());
    ASSERT_EQ(desktop.asked.size(), 1u);
    EXPECT_EQ(desktop.asked[0].form, DesktopChoice::Form::Open);
    EXPECT_EQ(desktop.asked[0].title, "Choose a backup");
    EXPECT_EQ(desktop.asked[0].patterns, Texts{"*.kbackup"});
    desktop.answer(std::nullopt);
    ui.advance(1);
    EXPECT_FALSE(ui.alert());

    // A file chosen there is read as one chosen in the window.
    ASSERT_TRUE(ui.tap("Restore from a backup…"));
    ui.advance(1);
    desktop.answer(picture);
    ui.advance(1);
    ASSERT_TRUE(ui.alert());
    EXPECT_EQ(ui.alert()->alertTitle(), "The backup did not open");
    ASSERT_TRUE(ui.answer("OK"));
    ui.advance(1);

    // Saving: the day's name offered, the backup written where the desktop's chooser said.
    ASSERT_TRUE(ui.tap("Back up all gateways…"));
    ui.advance(1);
    enter({"garage and yard", "garage and yard"}, "Next");
    EXPECT_FALSE(chooser());
    ASSERT_EQ(desktop.asked.size(), 3u);
    EXPECT_EQ(desktop.asked[2].form, DesktopChoice::Form::Save);
    EXPECT_EQ(desktop.asked[2].name, "Kerbsentinel backup 2027-01-05.kbackup");
    const std::string path = folder.path().toStdString() + "/elsewhere.kbackup";
    desktop.answer(path);
    ui.advance(1);
    ASSERT_TRUE(images.files.count(path));
    EXPECT_TRUE(BackupOpen(images.files[path], "garage and yard").contents);
}

TEST_F(BackupScreens, AnotherFolderIsChosenInsideTheWindow) {
    // Folders to walk through: hidden ones are not offered, names sort without regard to case
    QDir root(folder.path());
    for (const char* name : {"b-second", "A-first", ".hidden", "A-first/inner"})
        ASSERT_TRUE(root.mkpath(QString::fromLatin1(name)));
    ASSERT_TRUE(ui.tap("Restore from a backup…"));
    ui.advance(1);
    ASSERT_TRUE(chooser());
    chooser()->open(folder.path().toStdString());
    ui.advance(1);
    ASSERT_TRUE(ui.tap("Another folder…"));
    ui.advance(1);

    // Pushed over the file chooser, in the same window
    auto* stack = qobject_cast<UiNavigation*>(ui.window().rootScreen()->presentedScreen());
    ASSERT_TRUE(stack);
    auto* folders = qobject_cast<FolderChooser*>(stack->topScreen());
    ASSERT_TRUE(folders);
    ASSERT_EQ(folders->folder(), folder.path().toStdString());
    const std::string base = folder.path().toStdString();
    EXPECT_EQ(folders->folders(),
              (std::vector<std::string>{base + "/A-first", base + "/b-second"}));

    // Into a folder, up again, into it once more and chosen
    ASSERT_TRUE(ui.tap("A-first"));
    ui.advance(1);
    EXPECT_EQ(folders->folder(), base + "/A-first");
    EXPECT_EQ(folders->folders(), std::vector<std::string>{base + "/A-first/inner"});
    ASSERT_TRUE(ui.tap(QDir(folder.path()).dirName().toStdString()));
    ui.advance(1);
    EXPECT_EQ(folders->folder(), base);
    ASSERT_TRUE(ui.tap("A-first"));
    ui.advance(1);
    ASSERT_TRUE(ui.tap("Choose"));
    ui.advance(1);
    ASSERT_EQ(stack->topScreen(), chooser());
    EXPECT_EQ(chooser()->folder(), base + "/A-first");

    // Back leaves the file chooser where it was
    ASSERT_TRUE(ui.tap("Another folder…"));
    ui.advance(1);
    ASSERT_TRUE(qobject_cast<FolderChooser*>(stack->topScreen()));
    stack->pop(false);
    ui.advance(1);
    EXPECT_EQ(chooser()->folder(), base + "/A-first");
}

// What restoring cannot bring is said where the user restores: a key that is no key, the keys a
// profile without a keyring keeps only while the app runs, and pictures that are no photos.
TEST_F(BackupScreens, RestoringSaysWhatItCannotBring) {
    BackupContents contents;
    contents.gateways = nlohmann::json::array({{{"address", "AA:BB:CC:DD:EE:07"},
                                                {"name", "Odd"},
                                                {"key", "12ab"},
                                                {"photos", {"p1.jpg"}}}});
    contents.photos["p1.jpg"] = "no picture";
    Fleet::remove("AA:BB:CC:DD:EE:01");
    place("odd.kbackup", *BackupSeal(contents, "an odd backup here", crypto.smallest()));
    SecureStore::Install(nullptr); // a profile without a keyring
    pickFirst();
    enter({"an odd backup here"}, "Next");
    ASSERT_TRUE(restoring());
    const Texts shown = UiHarness::texts(restoring());
    EXPECT_TRUE(Has(shown, "New on this phone. Its key in the backup is not valid: it gets the "
                           "factory key"));
    EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                           [](const std::string& text) {
                               return text.find("The keys are kept only while the app runs") !=
                                      std::string::npos;
                           }),
              shown.end());
    ASSERT_TRUE(ui.tap("Restore"));
    ui.advance(1);
    ASSERT_TRUE(ui.alert());
    EXPECT_EQ(ui.alert()->alertTitle(), "Some pictures were left out");
    EXPECT_EQ(Fleet::key(Fleet::gateway("AA:BB:CC:DD:EE:07")), "907381");
    EXPECT_TRUE(Fleet::photos(Fleet::gateway("AA:BB:CC:DD:EE:07")).empty());
}
