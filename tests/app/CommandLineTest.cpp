// Backing up and restoring from the command line: what it refuses to write over, and what it says
// of each gateway it restored.
#include "app/CommandLine.h"

#include "BackupFixture.h"

#include <cstdio>
#include <memory>

namespace {

// A file to read a command's input from, or to read back what it wrote.
struct Stream {
    // The C library deletes a tmpfile when it is closed, and the unique_ptr closes it, so nothing
    // is left on disk even when a test stops early.
    Stream() : file(std::tmpfile(), std::fclose) {}
    explicit Stream(const std::string& text) : Stream() {
        std::fputs(text.c_str(), file.get());
        // Puts the position back to the start, so the command reads the text from its beginning. C
        // also requires a repositioning or a flush between writing to a stream and reading from
        // it.
        std::rewind(file.get());
    }
    std::string text() {
        // Rewinding first allows repeated calls, as when a check reads the text once to search it
        // and again for its failure message.
        std::rewind(file.get());
        std::string read;
        // An int, because EOF lies outside the values of a byte; held in a char it could be
        // mistaken for one.
        for (int c; (c = std::fgetc(file.get())) != EOF;)
            read += static_cast<char>(c);
        return read;
    }
    std::FILE* operator*() { return file.get(); }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file;
};

using CommandLine = BackupFixture;

} // namespace

TEST_F(CommandLine, ABackupNeverWritesOverTheAppsOwnFilesNorAnotherUnasked) {
    everyKind();
    // One entry is a file and the other a folder, which also protects what lies beneath it, such
    // as /data/photos/p1.jpg.
    const std::vector<std::string> own = {"/profile/settings.kerbsentinel", "/data"};
    images.files["/profile/settings.kerbsentinel"] = "the fleet";
    images.files["/home/me/old.kbackup"] = "an older backup";
    // Asking to replace helps only with a file that is not the app's own: the settings are refused
    // both with and without it.
    const struct {
        const char* path;
        bool replace;
        const char* said;
    } cases[] = {
        {"/profile/settings.kerbsentinel", false, "is one of the app's own files"},
        {"/profile/settings.kerbsentinel", true, "is one of the app's own files"},
        {"/data/photos/p1.jpg", true, "is one of the app's own files"},
        {"/data", true, "is one of the app's own files"},
        {"/home/me/old.kbackup", false, "is there already. Give --replace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Phone before = phone();
        Stream in(std::string(BackupTestPassphrase) + "\n"), out, err;
        EXPECT_EQ(AppBackupTo(c.path, c.replace, own, *in, *out, *err), 2);
        EXPECT_NE(err.text().find(c.said), std::string::npos) << err.text();
        // A refusal must leave everything as it was, including the file that the backup would have
        // overwritten.
        EXPECT_EQ(phone(), before);
    }
}

TEST_F(CommandLine, ARestoreSaysWhereEachKeyWentAndWhatWasLeftOut) {
    everyKind();
    BackupContents contents = *BackupOpen(backup(), BackupTestPassphrase).contents;
    // The backup is opened, damaged in two places and sealed again, so it still opens with its
    // passphrase. The key with letters belongs to the gateway reported as Spare, and the added
    // photo is listed properly but its bytes are no picture.
    contents.gateways[2]["key"] = "12ab";
    contents.gateways[0]["photos"].push_back("p9.jpg");
    contents.photos["p9.jpg"] = "no picture at all";
    const std::string file = BackupSeal(contents, BackupTestPassphrase, crypto.smallest()).value();
    images.files["/home/me/move.kbackup"] = file;

    for (const bool keyring : {true, false}) {
        SCOPED_TRACE(keyring ? "with a keyring" : "in a trial profile");
        forget();
        // Put in place again for each round, after forget() has cleared the phone.
        images.files["/home/me/move.kbackup"] = file;
        if (!keyring) SecureStore::Install(nullptr);
        Stream in(std::string(BackupTestPassphrase) + "\n"), out, err;
        // Neither the invalid key nor the unreadable picture makes the restore fail: the rest is
        // brought back, the command returns 0, and the output names what was lost.
        ASSERT_EQ(AppRestoreFrom("/home/me/move.kbackup", *in, *out, *err), 0) << err.text();
        const std::string said = out.text();
        EXPECT_NE(said.find("Spare: its key in the backup is not valid, it keeps the factory key"),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find(keyring ? "Garage: restored with its key"
                                    : "Garage: restored, but its key is not kept"),
                  std::string::npos)
            << said;
        // (singular or plural as the installed translations give it)
        EXPECT_NE(said.find("\n1 picture"), std::string::npos) << said;
        EXPECT_NE(said.find("left out.\n"), std::string::npos) << said;
        // The store is global; without this, the second round would leave the process with no
        // place for keys.
        SecureStore::Install(&keys);
    }
}
