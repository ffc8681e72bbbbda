/*
 * Drives a key-value store through real files in temporary folders and checks both its answers and
 * what lands on disk: exact bytes, leftover files, damage, permissions, failed writes and stored
 * keys. Most tests write through one store, then open a second one on a copy of the file. Several
 * do so while the first store is still alive, so a value has to be on disk by the time set
 * returns. The last test puts the store beneath Fleet and searches the raw file instead.
 */
#include "adapters/qt/QtKeyValueStore.h"

#include "fleet/Fleet.h"
#include "fakes/FakeSecureStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A copy of the settings file under a name no QSettings in this process has seen, so that a
// store on it reads what is on disk rather than what QSettings keeps in memory.
QString FromDisk(const QTemporaryDir& dir, const QString& file) {
    // Counts on for the whole process, so no copy name comes up twice; QFile::copy would not
    // overwrite an existing file.
    static int copies = 0;
    const QString copy = dir.filePath(QStringLiteral("copy%1.ini").arg(++copies));
    QFile::copy(file, copy);
    return copy;
}

// Masks out the owner's bits, so a comparison with no permissions at all looks at group and others
// only.
constexpr QFileDevice::Permissions AnyoneElse = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;

// The permission bits of the file or folder.
mode_t Mode(const QString& path) {
    struct stat status {};
    // 01000 lies outside the 0777 mask below, so a path that cannot be read never equals an
    // expected mode.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return 01000;
    return status.st_mode & 0777;
}

} // namespace

TEST(QtKeyValueStore, BytesComeBackFromDiskExactly) {
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    // Values that a text format could mangle: quotes, separators, line ends, bytes that are not
    // UTF-8. The nul string gives its length, 8, because it would otherwise end after "nul".
    const std::string values[] = {
        "",
        R"({"gateways":[{"name":"a \"b\" = c; [d]"}]})",
        std::string("nul\0byte", 8),
        "\xff\xfe not UTF-8",
        "lines\nand\r\nends\\",
        "@ByteArray(looks like a tag)",
        std::string(100000, 'x'),
    };
    {
        QtKeyValueStore store(file);
        for (std::size_t i = 0; i < std::size(values); ++i)
            EXPECT_TRUE(store.set("k" + std::to_string(i), values[i]));
        EXPECT_TRUE(store.set("gone", "soon"));
        // A key takes one line of the file, so one with a line feed in it has to be refused.
        EXPECT_FALSE(store.set("line\nfeed", "x"));
        EXPECT_TRUE(store.remove("gone"));
    }
    QtKeyValueStore store(FromDisk(dir, file));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(i);
        // The first value is empty and must come back as an empty string, which differs from the
        // nullopt of a key that is not there.
        EXPECT_EQ(store.data("k" + std::to_string(i)), values[i]);
    }
    EXPECT_EQ(store.data("gone"), std::nullopt);
    EXPECT_EQ(store.data("never"), std::nullopt);
}

TEST(QtKeyValueStore, OnlyTheTemporaryFilesOfKilledSavesGoWhenTheStoreOpens) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        bool stays;
    };
    const Case cases[] = {
        {"settings.ini.Ab12Cd", false}, // a killed save's temporary file
        {"settings.ini.zzzzzz", false},
        {"settings.ini.Ab12C", true},         // five after the point
        {"settings.ini.Ab12Cd7", true},       // seven
        {"settings.ini.Ab-2Cd", true},        // not a letter or digit
        {"settings.ini.Ab12C\xc3\xa4", true}, // nor a letter outside ASCII
        {"settings.ini_Ab12Cd", true},        // no point
        {"Settings.ini.Ab12Cd", true},        // another file's name
        {"other.ini.Ab12Cd", true},
        {"settings.ini.damaged", true}, // a damaged file's copy
    };
    // Opening for writing is enough to create each file, empty; the temporary QFile closes it at
    // once.
    for (const Case& c : cases)
        QFile(dir.filePath(QString::fromUtf8(c.name))).open(QIODevice::WriteOnly);
    // "Folder" has six letters, so the name alone fits the pattern of a temporary file and only
    // its being a folder spares it.
    QDir().mkpath(dir.filePath("settings.ini.Folder")); // never a folder
    { QtKeyValueStore store(dir.filePath("settings.ini")); }
    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QString::fromUtf8(c.name))), c.stays) << c.name;
    EXPECT_TRUE(QFileInfo(dir.filePath("settings.ini.Folder")).isDir());
}

TEST(QtKeyValueStore, ADamagedFileKeepsWhatItCannotReadAside) {
    QTemporaryDir dir;
    struct Case {
        QByteArray file;
        std::optional<std::string> fleet; // what reads under "fleet"
        QByteArray aside;                 // what is kept under "settings.unreadable"
    };
    const QByteArray header = "Kerbsentinel settings 1\n";
    // A record is a key line, a line with the byte count, then the value. In the first case
    // "other" announces 5 bytes and 3 follow, so "fleet" still reads and the rest goes aside. In
    // the second the count is not a number; the third lacks the header, so the whole file goes
    // aside.
    const Case cases[] = {
        {header + "fleet\n2\n{}\nother\n5\nabc", "{}", "other\n5\nabc"}, // cut short
        {header + "fleet\nx\n{}\n", std::nullopt, "fleet\nx\n{}\n"},
        {"[General]\nfleet=@ByteArray({})\n", std::nullopt, "[General]\nfleet=@ByteArray({})\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.constData());
        const QString file = dir.filePath(QStringLiteral("damaged%1").arg(++n));
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(c.file);
        // Closed before the store opens the file, so that no bytes are still waiting in QFile's
        // buffer.
        damaged.close();

        QtKeyValueStore store(file);
        EXPECT_EQ(store.data("fleet"), c.fleet);
        EXPECT_TRUE(store.set("fleet", "{\"v\":1}"));
        // The part set aside must survive the set above, which saves the file anew.
        QtKeyValueStore again(FromDisk(dir, file));
        EXPECT_EQ(again.data("fleet"), "{\"v\":1}");
        EXPECT_EQ(again.data("settings.unreadable"), c.aside.toStdString());
    }
}

TEST(QtKeyValueStore, ADamagedFileIsToldAndCopiedAsItWas) {
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    const QByteArray damaged = "Kerbsentinel settings 1\nfleet\n2\n{}\nother\n5\nabc";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(damaged);
    out.close();

    QtKeyValueStore store(file);
    EXPECT_TRUE(store.damaged());
    // Taken before the set further down, which replaces the damaged content.
    const std::optional<QString> copy = store.keepCopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, file + ".damaged");
    QFile kept(*copy);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
    EXPECT_EQ(kept.permissions() & AnyoneElse, QFileDevice::Permissions());
    // Kept once: the same damage on the next start names the same copy
    EXPECT_EQ(QtKeyValueStore(file).keepCopy(), copy);

    // Once written, the file reads whole again
    EXPECT_TRUE(store.set("fleet", "{}"));
    EXPECT_FALSE(QtKeyValueStore(FromDisk(dir, file)).damaged());
    // A file that does not exist yet is not a damaged one.
    EXPECT_FALSE(QtKeyValueStore(dir.filePath("new.ini")).damaged());
}

TEST(QtKeyValueStore, TheSettingsAreTheUsersAloneWhateverTheUmask) {
    // With a umask of 0 the system takes no bits away, so the modes found below are the store's
    // own doing. The umask belongs to the process and is put back at the end.
    const mode_t umask = ::umask(0);
    QTemporaryDir dir;
    // A new file in a new folder
    const QString fresh = dir.filePath("new/folder/settings.ini");
    {
        QtKeyValueStore store(fresh);
        EXPECT_TRUE(store.set("fleet", "{}"));
        // The second set saves over an existing file, which must stay as private as the new one.
        EXPECT_TRUE(store.set("fleet", "{\"v\":1}"));
    }
    EXPECT_EQ(Mode(fresh), 0600);
    EXPECT_EQ(Mode(dir.filePath("new/folder")), 0700);

    // A file and folder an earlier version left open to everyone are tightened on start
    const QString old = dir.filePath("old/settings.ini");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("old")));
    QFile(old).open(QIODevice::WriteOnly);
    ::chmod(QFile::encodeName(old).constData(), 0644);
    ::chmod(QFile::encodeName(dir.filePath("old")).constData(), 0755);
    QtKeyValueStore store(old);
    // Checked before any set: opening the store alone tightens the modes.
    EXPECT_EQ(Mode(old), 0600);
    EXPECT_EQ(Mode(dir.filePath("old")), 0700);
    EXPECT_TRUE(store.set("fleet", "{}"));
    EXPECT_EQ(Mode(old), 0600);
    ::umask(umask);
}

TEST(QtKeyValueStore, AFailedWriteSaysSoAndTheNextOneSpeaksForItself) {
    QTemporaryDir dir;
    // A file where the settings' folder should be: no write can succeed, not even as root
    const QString blocker = dir.filePath("blocked");
    QFile(blocker).open(QIODevice::WriteOnly);
    const QString file = blocker + "/settings.ini";
    QtKeyValueStore store(file);
    EXPECT_FALSE(store.set("fleet", "{}"));
    // Asked twice, so that a failure is reported for each write and not just the first.
    EXPECT_FALSE(store.set("fleet", "{}"));

    QFile::remove(blocker);
    // With the blocking file gone, the same store makes the folder and saves.
    EXPECT_TRUE(store.set("fleet", "{\"v\":2}"));
    EXPECT_EQ(QtKeyValueStore(FromDisk(dir, file)).data("fleet"), "{\"v\":2}");
}

TEST(QtKeyValueStore, TheFleetSavedOnDiskHoldsNoKey) {
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    QtKeyValueStore store(file);
    store.set("fleet", R"({"gateways":[{"address":"A","key":"4711000"}]})");
    // Installed before Fleet first reads, so that it finds the document above, key included. The
    // pointer is to a local, hence the Install(nullptr) at the end.
    KeyValueStore::Install(&store);
    FakeSecureStore keys;
    Fleet::reset();
    EXPECT_EQ(Fleet::key(Fleet::gateway("A")), "4711000");
    Fleet::add("B", "8150000");
    Fleet::setKey("B", "8150001");

    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Shows that a fleet really was saved; on an empty file the checks below would pass without
    // proving anything.
    EXPECT_TRUE(bytes.contains("Gateway 1"));
    for (const char* secret : {"4711000", "8150000", "8150001", "key"})
        EXPECT_FALSE(bytes.contains(secret)) << secret << " in " << bytes.constData();

    Fleet::reset();
    KeyValueStore::Install(nullptr);
}
