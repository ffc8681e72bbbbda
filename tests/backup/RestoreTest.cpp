// Restoring a backup into a phone that has gateways of its own: the summary, the choice per
// gateway, and all or nothing when the phone cannot store it.
#include "BackupFixture.h"
#include "fleet/Reads.h"

using nlohmann::json;

namespace {

// Two gateways of the backup: one this phone also has (as "Shed", another key), one it lacks.
class BackupRestoring : public BackupFixture {
protected:
    // Seals one phone into a backup, then wipes it and sets up another, so the tests start on a
    // phone that shares one gateway with the backup. The base constructor has by then installed
    // the crypto and cleared the stores.
    BackupRestoring() {
        Fleet::add("AA:BB:CC:DD:EE:01", "1111111");
        Fleet::rename("AA:BB:CC:DD:EE:01", "Garage");
        Fleet::setHost("AA:BB:CC:DD:EE:01", "City bike");
        photo("p1.jpg", "picture 400 300");
        Fleet::addPhoto("AA:BB:CC:DD:EE:01", "p1.jpg");
        Fleet::add("AA:BB:CC:DD:EE:02", "2222222");
        Fleet::rename("AA:BB:CC:DD:EE:02", "Yard");
        // backup() seals the live fleet and photo files, so this has to run before forget(). Going
        // through sealing and opening gives the tests what a reader gets from a file, not a
        // hand-built structure.
        contents = *BackupOpen(backup(), BackupTestPassphrase).contents;

        forget();
        // The backup's first address in lower case: the two must count as the same gateway. Both
        // phones also call their photo p1.jpg, with different bytes, so a restore that wrote by
        // file name would overwrite this one.
        Fleet::add("aa:bb:cc:dd:ee:01", "3333333");
        Fleet::rename("aa:bb:cc:dd:ee:01", "Shed");
        photo("p1.jpg", "picture 300 400");
        Fleet::addPhoto("aa:bb:cc:dd:ee:01", "p1.jpg");
        // Not in the backup, so a restore must leave it as it is.
        Fleet::add("AA:BB:CC:DD:EE:09", "9999999");
    }

    std::string keyOf(const char* address) { return Fleet::key(Fleet::gateway(address)); }

    // Opened afresh for each test, since the fixture is built per test, so a test may edit the
    // records and photos before restoring them.
    BackupContents contents;
};

} // namespace

TEST_F(BackupRestoring, SaysWhatIsNewAndWhatIsHereAlready) {
    const std::vector<BackupEntry> entries = BackupLook(contents);
    ASSERT_EQ(entries.size(), 2u);
    // Entries come in the backup's order. The phone's own gateway ending in 09 is not counted: 01
    // is here and 02 is new, which gives "1 new, 1 already here".
    EXPECT_TRUE(entries[0].here);
    EXPECT_EQ(entries[0].name, "Garage");
    EXPECT_EQ(entries[0].hereName, "Shed");
    EXPECT_FALSE(entries[1].here);
    EXPECT_EQ(BackupDescribe(entries), "2 gateways: 1 new, 1 already here");
}

TEST_F(BackupRestoring, KeepsOrTakesEachGatewayHereAsChosen) {
    struct Case {
        const char* what;
        std::map<std::string, BackupChoice> choices;
        const char* name;
        const char* key;
        const char* photo;
    } const cases[] = {
        {"no choice keeps", {}, "Shed", "3333333", "picture 300 400"},
        {"keep", {{"AA:BB:CC:DD:EE:01", BackupChoice::Keep}}, "Shed", "3333333", "picture 300 400"},
        {"take",
         {{"AA:BB:CC:DD:EE:01", BackupChoice::Take}},
         "Garage",
         "1111111",
         "picture 400 300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A restore changes the phone, so each case sets it up again.
        forget();
        Fleet::add("aa:bb:cc:dd:ee:01", "3333333");
        Fleet::rename("aa:bb:cc:dd:ee:01", "Shed");
        photo("p1.jpg", "picture 300 400");
        Fleet::addPhoto("aa:bb:cc:dd:ee:01", "p1.jpg");
        Fleet::add("AA:BB:CC:DD:EE:09", "9999999");

        ASSERT_EQ(BackupRestore(contents, c.choices), BackupProblem::None);
        const std::vector<json*> records = Fleet::gateways();
        // Two were here (01 and 09) and 02 is added; matching 01 by exact spelling would give 4.
        ASSERT_EQ(records.size(), 3u);
        // The gateway here keeps its place and its spelling; the new one comes last
        EXPECT_EQ(Str(records[0], "address"), "aa:bb:cc:dd:ee:01");
        EXPECT_EQ(Fleet::name(records[0]), c.name);
        EXPECT_EQ(keyOf("aa:bb:cc:dd:ee:01"), c.key);
        // Looked up by the name the record now lists: a taken photo cannot be stored as p1.jpg,
        // because that name still holds the phone's own bytes, as checked below.
        EXPECT_EQ(photoBytes(Fleet::photos(records[0]).at(0)), c.photo);
        EXPECT_EQ(Fleet::name(records[2]), "Yard");
        EXPECT_EQ(keyOf("AA:BB:CC:DD:EE:02"), "2222222");
        EXPECT_EQ(keyOf("AA:BB:CC:DD:EE:09"), "9999999");
        EXPECT_EQ(Str(&Fleet::data(), "current"), "aa:bb:cc:dd:ee:01") << "current stays";
        EXPECT_EQ(photoBytes("p1.jpg"), "picture 300 400") << "no photo of the phone is replaced";
    }
}

TEST_F(BackupRestoring, ChangesNothingWhenThePhoneCannotStoreIt) {
    struct Case {
        const char* what;
        bool failDocument;
        bool failPhotos;
    } const cases[] = {
        {"the document cannot be stored, after photos and keys went in", true, false},
        {"a photo cannot be written", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The snapshot covers the key-value store, the secure keys, the photo files and the
        // document in memory, so a rollback that forgets one of them shows. The phone is not
        // rebuilt between cases: the second relies on the first having left it untouched.
        const Phone was = phone();
        if (c.failDocument) store.failing.insert("fleet");
        images.failWrite = c.failPhotos;
        // Taking 01 puts an existing name, key and photo at stake as well as the new 02, so there
        // is old data to keep.
        EXPECT_EQ(BackupRestore(contents, {{"AA:BB:CC:DD:EE:01", BackupChoice::Take}}),
                  BackupProblem::NotSaved);
        EXPECT_TRUE(phone() == was);
        // Lifted after each case, so that the next one fails only in its own way.
        store.failing.clear();
        images.failWrite = false;
    }
    EXPECT_EQ(BackupSay(BackupProblem::NotSaved),
              "The backup could not be restored: this phone could not store it. Nothing was "
              "changed.");
}

TEST_F(BackupRestoring, TakesNoPhotoTwiceWhenRestoredAgain) {
    const std::map<std::string, BackupChoice> take = {{"AA:BB:CC:DD:EE:01", BackupChoice::Take}};
    ASSERT_EQ(BackupRestore(contents, take), BackupProblem::None);
    // Two files by now: the phone's p1.jpg and the backup's photo under another name. Taking 01
    // again must not add a third with the same bytes.
    const std::size_t files = images.files.size();
    ASSERT_EQ(BackupRestore(contents, take), BackupProblem::None);
    EXPECT_EQ(images.files.size(), files);
}

TEST_F(BackupRestoring, LetsNoCommandIntoAVehicleName) {
    json& record = contents.gateways[1];
    // The line break would make the rest read as a line of its own. Such a name is dropped whole,
    // not cut at the break: the host ends up empty, not "Yard bike".
    record["host"] = "Yard bike\nset_key 000000";
    // Only the first is kept: the second holds a carriage return and the third has no name.
    record["vehicles"] = {{{"name", "Yard bike"}, {"address", ""}},
                          {{"name", "Evil\rrelay_on"}, {"address", ""}},
                          {{"name", ""}, {"address", ""}}};
    record["key"] = "12ab";
    // 02 is new to this phone, so it goes in without a choice, and its bad fields do not fail the
    // restore.
    ASSERT_EQ(BackupRestore(contents, {}), BackupProblem::None);
    const json* yard = Fleet::gateway("AA:BB:CC:DD:EE:02");
    EXPECT_EQ(Fleet::host(yard), "");
    EXPECT_EQ(Fleet::vehicles(yard), (Fleet::Pairs{{"Yard bike", ""}}));
    EXPECT_EQ(Fleet::key(yard), "907381") << "a key that is not valid gives the factory key";
}

// A backup is outside input as a share code is: its names come cleaned and bounded, a key that is
// no key is told by the gateway's name, and what is no photo is left out and counted.
TEST_F(BackupRestoring, HoldsAHostileBackupToTheRulesOfShareCodes) {
    json& record = contents.gateways[1];
    // The length 15 is passed because the text holds a zero byte, where a plain literal would end.
    // "draY" is added apart, since the d right after \xAE would be read as part of the hex escape.
    // Cleaning drops the control characters and the three bytes of U+202E, which reverses text
    // direction, but the printable "[2J" stays.
    record["name"] = std::string("Ya\0rd\x07\x1B[2J\n\t\xE2\x80\xAE", 15) + "draY";
    record["key"] = "12ab";
    // Once cleaned, the second pair has an empty value and the third an empty name, so only Colour
    // with Red is kept.
    record["details"] = json::array({json::array({"Colour\x1B", " Red\t"}),
                                     json::array({"Frame", "\n"}), json::array({"", "x"})});
    record["kinds"] = {{"Yard bike", "bike\x07"}};
    // p7 is no picture, p8 is empty and p9 is refused for its 30000 by 30000 size; only p10 goes
    // in.
    record["photos"] = {"p7.jpg", "p8.jpg", "p9.jpg", "p10.jpg"};
    contents.photos["p7.jpg"] = "just text";
    contents.photos["p8.jpg"] = "";
    contents.photos["p9.jpg"] = "picture 30000 30000";
    contents.photos["p10.jpg"] = "picture 1600 1200";
    json& garage = contents.gateways[0];
    garage["name"] = std::string(2'000'000, 'G');

    const std::vector<BackupEntry> entries = BackupLook(contents);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].name, "Ya"
                               "rd[2J"
                               "draY");
    // An invalid key does not hide the gateway from the summary; the entry is only flagged.
    EXPECT_FALSE(entries[1].keyValid);
    EXPECT_TRUE(entries[0].keyValid);
    EXPECT_EQ(entries[0].name.size(), BackupLongestName);

    std::size_t leftOut = 0;
    ASSERT_EQ(BackupRestore(contents, {{"AA:BB:CC:DD:EE:01", BackupChoice::Take}}, &leftOut),
              BackupProblem::None);
    // p7, p8 and p9. The photo taken for 01 is stored, so three files remain: the phone's p1.jpg,
    // that one and p10.
    EXPECT_EQ(leftOut, 3u);
    const json* yard = Fleet::gateway("AA:BB:CC:DD:EE:02");
    EXPECT_EQ(Fleet::name(yard), "Ya"
                                 "rd[2J"
                                 "draY");
    EXPECT_EQ(Fleet::details(yard), (Fleet::Pairs{{"Colour", "Red"}}));
    EXPECT_EQ(Fleet::kind(yard, "Yard bike"), "bike");
    ASSERT_EQ(Fleet::photos(yard).size(), 1u);
    EXPECT_EQ(photoBytes(Fleet::photos(yard)[0]), "picture 1600 1200");
    EXPECT_EQ(Fleet::name(Fleet::gateway("AA:BB:CC:DD:EE:01")),
              std::string(BackupLongestName, 'G'));
    // Nothing left behind of the photos left out: the store holds the phone's one and the new one
    EXPECT_EQ(images.files.size(), 3u);
}
