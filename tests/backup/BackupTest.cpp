// Backups as files: a round trip of every kind of record, and every way a file can be refused
// with nothing on the phone changed.
#include "BackupFixture.h"
#include "fleet/Reads.h"

#include <algorithm>
#include <vector>

using nlohmann::json;

namespace {

// The records of the document with their keys, photo names replaced by the photos' bytes: what a
// user would call the same fleet, whatever the files are named.
json Fleetwide(FakeImages& images) {
    json records = json::array();
    for (const json* record : Fleet::gateways()) {
        json copy = *record;
        // The key is kept apart from the record, so it is looked up and added here. Without it two
        // fleets that differ in their keys would compare as equal.
        copy["key"] = Fleet::key(record);
        if (copy.contains("photos")) {
            json bytes = json::array();
            // The bytes go in the order of the record's photo names, so a restore that swapped two
            // photos would show up as a difference.
            for (const std::string& name : Fleet::photos(record))
                bytes.push_back(images.files[Folder() + "/" + name]);
            copy["photos"] = bytes;
        }
        records.push_back(copy);
    }
    // The current gateway goes in by its address, since after a restore its record is a different
    // object.
    return {{"gateways", records}, {"current", Str(Fleet::current(), "address")}};
}

// Repeats a part of several bytes, which the string constructor that takes a count and one
// character cannot do. Zero times gives an empty string.
std::string Repeated(const std::string& part, int times) {
    std::string whole;
    for (int i = 0; i < times; ++i)
        whole += part;
    return whole;
}

} // namespace

using BackupFile = BackupFixture;

TEST_F(BackupFile, RestoresEveryKindOfRecordOnAFreshPhone) {
    everyKind();
    // Taken before the phone is emptied, because the photo bytes are read from the image files
    // that forget() clears.
    const json before = Fleetwide(images);
    const std::string file = backup();
    ASSERT_FALSE(file.empty());

    forget();
    const BackupOpened opened = BackupOpen(file, BackupTestPassphrase);
    ASSERT_TRUE(opened.contents) << BackupSay(opened.problem);
    const std::vector<BackupEntry> entries = BackupLook(*opened.contents);
    // The entries were looked up before the restore, while the phone was empty. Looked up
    // afterwards, the same four would count as already here.
    EXPECT_EQ(BackupDescribe(entries), "4 gateways: 4 new, 0 already here");
    // No choices are needed: they settle what happens to gateways the phone already has, and here
    // it has none.
    EXPECT_EQ(BackupRestore(*opened.contents, {}), BackupProblem::None);

    EXPECT_EQ(Fleetwide(images), before);
    // The two records name three photos between them, p1.jpg and p2.jpg for the first and p1.jpg
    // again for the second, so two files are right and three would mean a copy per record.
    EXPECT_EQ(images.files.size(), 2u) << "a photo two records share is restored once";
    Fleet::reset(); // and as stored, without a key inside
    EXPECT_EQ(Fleetwide(images), before);
    EXPECT_EQ(store.values.at("fleet").find("1234567"), std::string::npos);
}

TEST_F(BackupFile, KeepsNoKeyNamePhotoOrPassphraseInTheClear) {
    everyKind();
    // Replaces the short bytes everyKind() gave this photo with a sentence that is easy to search
    // for. It must come before backup(), which reads the file.
    photo("p1.jpg", "a photo's own bytes");
    const std::string file = backup();
    // 907381 is the factory key, which the record added without a key falls back to. Each text is
    // at least six bytes long, so a chance match in the random-looking sealed bytes is next to
    // impossible.
    for (const char* secret : {"1234567", "9876543210", "5555555", "907381", "Garage", "City bike",
                               "12200-20600", "a photo's own bytes", BackupTestPassphrase}) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(file.find(secret), std::string::npos);
    }
}

TEST_F(BackupFile, RefusesAWrongPassphrase) {
    everyKind();
    const std::string file = backup();
    const Phone was = phone();
    // One letter in the other case, nothing at all, and one space too many: the passphrase counts
    // exactly as typed, neither trimmed nor folded to one case.
    for (const char* wrong : {"correct horse batterY", "", "correct horse battery "}) {
        SCOPED_TRACE(wrong);
        const BackupOpened opened = BackupOpen(file, wrong);
        EXPECT_FALSE(opened.contents);
        EXPECT_EQ(opened.problem, BackupProblem::Refused);
    }
    EXPECT_EQ(BackupSay(BackupProblem::Refused),
              "The passphrase is wrong, or the backup was changed since it was made.");
    EXPECT_TRUE(phone() == was);
}

TEST_F(BackupFile, RefusesEveryFlippedByteAndChangesNothing) {
    // One bare gateway keeps the file short, which matters because the loop below opens it twice
    // for each of its bytes.
    Fleet::add("AA:BB:CC:DD:EE:01", "1234567");
    const std::string file = backup();
    const Phone was = phone();
    for (std::size_t at = 0; at < file.size(); ++at) {
        // The first mask turns one bit and the second all eight. Neither is zero, so the byte
        // really differs each time.
        for (const unsigned char flip : {0x01, 0xFF}) {
            std::string changed = file;
            changed[at] = char(changed[at] ^ flip);
            const BackupOpened opened = BackupOpen(changed, BackupTestPassphrase);
            ASSERT_FALSE(opened.contents) << "byte " << at << " flipped by " << int(flip);
            // Which problem is reported depends on the byte hit, so no particular one is asked
            // for. The version byte 1 flipped by 0x01 becomes 0, for example, and that is Damaged.
            ASSERT_NE(opened.problem, BackupProblem::None);
        }
    }
    EXPECT_TRUE(phone() == was);
}

TEST_F(BackupFile, RefusesAFileCutShortAtEveryLength) {
    Fleet::add("AA:BB:CC:DD:EE:01", "1234567");
    const std::string file = backup();
    for (std::size_t length = 0; length < file.size(); ++length) {
        const BackupOpened opened = BackupOpen(file.substr(0, length), BackupTestPassphrase);
        ASSERT_FALSE(opened.contents) << "cut at " << length;
        // With a 64-byte header and a 16-byte tag, lengths 1 to 79 cannot hold both and are
        // Damaged. From 80 on there is something to authenticate, but the tag no longer fits the
        // bytes, so the answer is Refused.
        const BackupProblem expected = length == 0 ? BackupProblem::NotBackup
                                       : length < BackupHeaderBytes + Crypto::TagBytes
                                           ? BackupProblem::Damaged
                                           : BackupProblem::Refused;
        // A cut inside the magic, at 1 to 7 bytes, must be refused too, but which problem it gives
        // is left open.
        if (length >= BackupMagic.size() || length == 0) {
            ASSERT_EQ(opened.problem, expected) << "cut at " << length;
        }
    }
}

TEST_F(BackupFile, SaysWhatKindOfFileItIsNot) {
    Fleet::add("AA:BB:CC:DD:EE:01", "1234567");
    const std::string file = backup();
    // Overwrites as many bytes as it is given, so the file keeps its length and later fields stay
    // at their offsets.
    const auto with = [&file](std::size_t at, std::string bytes) {
        std::string changed = file;
        changed.replace(at, bytes.size(), bytes);
        return changed;
    };
    // The offsets are those of the header: version at 8, key derivation at 9, cipher at 10, passes
    // at 12, memory at 16. Numbers are little-endian, so a 1 in the fifth memory byte asks for
    // 2^32 bytes, 4 GiB. Strings with zero bytes are built with a length, as a plain literal would
    // end at the first zero.
    struct Case {
        const char* what;
        std::string file;
        BackupProblem problem;
    } const cases[] = {
        {"a picture", "\x89PNG\r\n\x1a\n" + std::string(100, '\0'), BackupProblem::NotBackup},
        {"the fleet document", R"({"gateways":[]})", BackupProblem::NotBackup},
        {"an empty file", "", BackupProblem::NotBackup},
        {"the next version", with(8, "\x02"), BackupProblem::Newer},
        {"another key derivation", with(9, "\x02"), BackupProblem::Newer},
        {"another cipher", with(10, "\x02"), BackupProblem::Newer},
        {"more memory than a phone gives", with(16, std::string("\0\0\0\0\x01\0\0\0", 8)),
         BackupProblem::Newer},
        {"no passes at all", with(12, std::string(4, '\0')), BackupProblem::Damaged},
        {"version 0", with(8, std::string(1, '\0')), BackupProblem::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BackupOpened opened = BackupOpen(c.file, BackupTestPassphrase);
        EXPECT_FALSE(opened.contents);
        // The header is authenticated as well, so any change to it would end as Refused if the
        // fields were not judged first. Newer and Damaged show that they are.
        EXPECT_EQ(opened.problem, c.problem);
        EXPECT_FALSE(BackupSay(opened.problem).empty());
    }
}

// Contents that authenticate (sealed with a passphrase the user was given) but were made to break
// the reader: refused as damaged, without a crash.
TEST_F(BackupFile, RefusesContentsMadeToBreakTheReader) {
    // In CBOR 0x9b opens a list whose length fills the next eight bytes, 0x81 a list of one item,
    // and 0xa1 0x61 0x61 a map whose one key is "a". The zero added after the nested ones is the
    // innermost value, so they are complete and their depth alone is at fault. The last case gives
    // "gateways" the number 0.
    struct Case {
        const char* what;
        std::string bytes;
    } const cases[] = {
        {"a list longer than memory", std::string("\x9b\xff\0\0\0\x0a\0\0\0\0", 10)},
        {"lists nested a hundred thousand deep", std::string(100000, '\x81') + '\0'},
        {"maps nested deeper than any backup", Repeated("\xa1\x61\x61", 65) + '\0'},
        {"a list of gateways that is not one", std::string("\xa1\x68gateways\x00", 11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Decoding is called directly, since this is the step that meets the bytes once a file has
        // been unsealed.
        EXPECT_FALSE(BackupDecode(c.bytes));
    }
    // The deepest a real backup goes still reads.
    Fleet::add("AA:BB:CC:DD:EE:01", "1234567");
    // Guards against a decoder that passes the cases above by refusing whatever it gets.
    EXPECT_TRUE(BackupDecode(BackupEncode(BackupMake())));
}

TEST_F(BackupFile, WritesTheLibrarysModerateLimits) {
    Fleet::add("AA:BB:CC:DD:EE:01", "1234567");
    // Deriving at moderate limits takes a while: the header alone is checked, of a file sealed by
    // a crypto that reports libsodium's limits and derives nothing slowly.
    struct Quick final : Crypto {
        Limits moderate() const override { return SodiumCrypto().moderate(); }
        Limits smallest() const override { return SodiumCrypto().smallest(); }
        // Ignores passphrase, salt and limits and gives a fixed key of the length the cipher
        // needs, so sealing works at once whatever limits the header records.
        std::optional<std::string> derive(std::string_view, std::string_view, Limits) override {
            return std::string(KeyBytes, 'k');
        }
        std::string seal(std::string_view k, std::string_view n, std::string_view a,
                         std::string_view p) override {
            return SodiumCrypto().seal(k, n, a, p);
        }
        std::optional<std::string> open(std::string_view k, std::string_view n, std::string_view a,
                                        std::string_view s) override {
            return SodiumCrypto().open(k, n, a, s);
        }
        std::string random(std::size_t count) override { return SodiumCrypto().random(count); }
        void wipe(std::string& bytes) override { SodiumCrypto().wipe(bytes); }
    } quick;
    Crypto::Install(&quick);
    // No limits are passed, unlike in backup(), so the header shows the ones BackupSeal picks by
    // itself.
    const std::optional<std::string> file = BackupSeal(BackupMake(), BackupTestPassphrase);
    ASSERT_TRUE(file);
    BackupProblem problem = BackupProblem::None;
    const std::optional<BackupHeader> header = BackupReadHeader(*file, problem);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->limits, (Crypto::Limits{3, 256ull << 20}));
    // The derived key is the same both times here, so it cannot be what makes the two files
    // differ.
    EXPECT_NE(backup(), backup()) << "every backup has a salt and nonce of its own";
}

TEST_F(BackupFile, AsksForALongEnoughPassphraseTwice) {
    // Length is counted in characters: nine é are 18 bytes in UTF-8 and still too short, ten are
    // enough. It is judged on the first entry, so a good passphrase with an empty repeat is
    // reported as a mismatch.
    struct Case {
        const char* passphrase;
        const char* again;
        const char* problem; // "" for none
    } const cases[] = {
        {"", "", "The passphrase needs at least 10 characters."},
        {"123456789", "123456789", "The passphrase needs at least 10 characters."},
        {"ééééééééé", "ééééééééé", "The passphrase needs at least 10 characters."},
        {"éééééééééé", "éééééééééé", ""},
        {"1234567890", "1234567890", ""},
        {"1234567890", "1234567891", "The two passphrases are not the same."},
        {"1234567890", "", "The two passphrases are not the same."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passphrase);
        EXPECT_EQ(BackupPassphraseProblem(c.passphrase, c.again).value_or(""), c.problem);
    }
    EXPECT_EQ(BackupFileName("2026-12-16"), "Kerbsentinel backup 2026-12-16.kbackup");
}
