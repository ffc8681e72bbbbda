#include "platform/qt/QtKeyValueStore.h"

#include "fleet/Fleet.h"
#include "platform/fake/FakeSecureStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A copy of the settings file under a name no QSettings in this process has seen, so that a
// store on it reads what is on disk rather than what QSettings keeps in memory.
QString FromDisk(const QTemporaryDir& dir, const QString& file) {
    // Counts across all tests, because QFile::copy does not overwrite: a reused name would leave
    // the older copy to be read.
    static int copies = 0;
    const QString copy = dir.filePath(QStringLiteral("copy%1.ini").arg(++copies));
    QFile::copy(file, copy);
    return copy;
}

} // namespace

TEST(QtKeyValueStore, BytesComeBackFromDiskExactly) {
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    // Each value strains the file format differently: the empty one must differ from an absent
    // key, and the one with a nul needs its length of 8, or the string would end after three
    // bytes.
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
        // A key takes up one line of the file, so a line feed inside it would split the entry; set
        // refuses it.
        EXPECT_FALSE(store.set("line\nfeed", "x"));
        EXPECT_TRUE(store.remove("gone"));
    }
    QtKeyValueStore store(FromDisk(dir, file));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store.data("k" + std::to_string(i)), values[i]);
    }
    EXPECT_EQ(store.data("gone"), std::nullopt);
    EXPECT_EQ(store.data("never"), std::nullopt);
}

TEST(QtKeyValueStore, ADamagedFileKeepsWhatItCannotReadAside) {
    QTemporaryDir dir;
    struct Case {
        QByteArray file;
        std::optional<std::string> fleet; // what reads under "fleet"
        QByteArray aside;                 // what is kept under "settings.unreadable"
    };
    const QByteArray header = "Kerbsentinel settings 1\n";
    // An entry is a key line, a length line and that many bytes. In the first case "other"
    // promises 5 bytes but 3 remain, so "fleet" is read and the rest is kept from "other" on. In
    // the second "x" is no length, so nothing after the header is read. Without the header the
    // whole file is put aside.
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
        damaged.close();

        QtKeyValueStore store(file);
        EXPECT_EQ(store.data("fleet"), c.fleet);
        EXPECT_TRUE(store.set("fleet", "{\"v\":1}"));
        // Opened after a write, so the part put aside must have been saved together with the new
        // value.
        QtKeyValueStore again(FromDisk(dir, file));
        EXPECT_EQ(again.data("fleet"), "{\"v\":1}");
        EXPECT_EQ(again.data("settings.unreadable"), c.aside.toStdString());
    }
}

TEST(QtKeyValueStore, AFailedWriteSaysSoAndTheNextOneSpeaksForItself) {
    QTemporaryDir dir;
    // A file where the settings' folder should be: no write can succeed, not even as root
    const QString blocker = dir.filePath("blocked");
    QFile(blocker).open(QIODevice::WriteOnly);
    const QString file = blocker + "/settings.ini";
    QtKeyValueStore store(file);
    EXPECT_FALSE(store.set("fleet", "{}"));
    // The same value again: a store that answered from memory would wrongly report success here.
    EXPECT_FALSE(store.set("fleet", "{}"));

    QFile::remove(blocker);
    // The folder does not exist now either, so this same store has to create it while saving.
    EXPECT_TRUE(store.set("fleet", "{\"v\":2}"));
    EXPECT_EQ(QtKeyValueStore(FromDisk(dir, file)).data("fleet"), "{\"v\":2}");
}

TEST(QtKeyValueStore, TheFleetSavedOnDiskHoldsNoKey) {
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    QtKeyValueStore store(file);
    // Written past the fleet, as a stored document that still carries its key inside.
    store.set("fleet", R"({"gateways":[{"address":"A","key":"4711000"}]})");
    KeyValueStore::Install(&store);
    FakeSecureStore keys;
    // Drops fleet state left by earlier tests, so that the next call loads the document from the
    // store just installed.
    Fleet::reset();
    EXPECT_EQ(Fleet::key(Fleet::gateway("A")), "4711000");
    Fleet::add("B", "8150000");
    Fleet::setKey("B", "8150001");

    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Proves that the fleet was saved again after the change; without it the checks below could
    // pass on a file that holds nothing.
    EXPECT_TRUE(bytes.contains("Gateway 1"));
    for (const char* secret : {"4711000", "8150000", "8150001", "key"})
        EXPECT_FALSE(bytes.contains(secret)) << secret << " in " << bytes.constData();

    // The fleet and the installed pointer outlive this test, while the store is a local about to
    // be destroyed.
    Fleet::reset();
    KeyValueStore::Install(nullptr);
}
