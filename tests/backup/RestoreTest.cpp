// Restoring a backup into a phone that has gateways of its own: the summary, the choice per
// gateway, and all or nothing when the phone cannot store it.
#include "BackupFixture.h"
#include "fleet/Reads.h"

using nlohmann::json;

namespace {

// Two gateways of the backup: one this phone also has (as "Shed", another key), one it lacks.
class BackupRestoring : public BackupFixture {
protected:
    // Builds the backup on one phone, then empties it and sets up another. The order matters:
    // contents must be opened before forget(), and from then on it is the one thing left of the
    // first phone.
    BackupRestoring() {
        Fleet::add("AA:BB:CC:DD:EE:01", "1111111");
        Fleet::rename("AA:BB:CC:DD:EE:01", "Garage");
        Fleet::setHost("AA:BB:CC:DD:EE:01", "City bike");
        // Both phones use the name p1.jpg for different pictures, so a restore that wrote photos
        // under their old names would overwrite the shed photo.
        photo("p1.jpg", "garage photo");
        Fleet::addPhoto("AA:BB:CC:DD:EE:01", "p1.jpg");
        Fleet::add("AA:BB:CC:DD:EE:02", "2222222");
        Fleet::rename("AA:BB:CC:DD:EE:02", "Yard");
        contents = *BackupOpen(backup(), BackupTestPassphrase).contents;

        forget();
        // The same address as in the backup but in lower case, so the two are matched only if case
        // is ignored.
        Fleet::add("aa:bb:cc:dd:ee:01", "3333333");
        Fleet::rename("aa:bb:cc:dd:ee:01", "Shed");
        photo("p1.jpg", "shed photo");
        Fleet::addPhoto("aa:bb:cc:dd:ee:01", "p1.jpg");
        // A gateway the backup does not know, to see that a restore leaves it alone.
        Fleet::add("AA:BB:CC:DD:EE:09", "9999999");
    }

    std::string keyOf(const char* address) { return Fleet::key(Fleet::gateway(address)); }

    // Each test has its own copy, so one may alter the records before restoring them.
    BackupContents contents;
};

} // namespace

TEST_F(BackupRestoring, SaysWhatIsNewAndWhatIsHereAlready) {
    const std::vector<BackupEntry> entries = BackupLook(contents);
    // The entries follow the backup's gateways in its order. The phone's third gateway, ending in
    // 09, is not in the backup and so is not listed.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].here);
    EXPECT_EQ(entries[0].name, "Garage");
    EXPECT_EQ(entries[0].hereName, "Shed");
    EXPECT_FALSE(entries[1].here);
    EXPECT_EQ(BackupDescribe(entries), "2 gateways: 1 new, 1 already here");
}

TEST_F(BackupRestoring, KeepsOrTakesEachGatewayHereAsChosen) {
    // Choices are keyed by the address as the backup spells it, in upper case, though the phone
    // holds it in lower case.
    struct Case {
        const char* what;
        std::map<std::string, BackupChoice> choices;
        const char* name;
        const char* key;
        const char* photo;
    } const cases[] = {
        {"no choice keeps", {}, "Shed", "3333333", "shed photo"},
        {"keep", {{"AA:BB:CC:DD:EE:01", BackupChoice::Keep}}, "Shed", "3333333", "shed photo"},
        {"take", {{"AA:BB:CC:DD:EE:01", BackupChoice::Take}}, "Garage", "1111111", "garage photo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The restore of the case before has changed the phone, so it is built anew as in the
        // constructor.
        forget();
        Fleet::add("aa:bb:cc:dd:ee:01", "3333333");
        Fleet::rename("aa:bb:cc:dd:ee:01", "Shed");
        photo("p1.jpg", "shed photo");
        Fleet::addPhoto("aa:bb:cc:dd:ee:01", "p1.jpg");
        Fleet::add("AA:BB:CC:DD:EE:09", "9999999");

        ASSERT_EQ(BackupRestore(contents, c.choices), BackupProblem::None);
        const std::vector<json*> records = Fleet::gateways();
        // The shared gateway counts once: with the phone's own 09 and the backup's 02 that makes
        // three.
        ASSERT_EQ(records.size(), 3u);
        // The gateway here keeps its place and its spelling; the new one comes last
        EXPECT_EQ(Str(records[0], "address"), "aa:bb:cc:dd:ee:01");
        EXPECT_EQ(Fleet::name(records[0]), c.name);
        EXPECT_EQ(keyOf("aa:bb:cc:dd:ee:01"), c.key);
        // The photo is reached through the name in the record, because a taken one cannot be
        // stored as p1.jpg while the shed photo holds that name.
        EXPECT_EQ(photoBytes(Fleet::photos(records[0]).at(0)), c.photo);
        // Yard is new to this phone, so it comes in whichever choice was made for the other
        // gateway.
        EXPECT_EQ(Fleet::name(records[2]), "Yard");
        EXPECT_EQ(keyOf("AA:BB:CC:DD:EE:02"), "2222222");
        EXPECT_EQ(keyOf("AA:BB:CC:DD:EE:09"), "9999999");
        EXPECT_EQ(Str(&Fleet::data(), "current"), "aa:bb:cc:dd:ee:01") << "current stays";
        EXPECT_EQ(photoBytes("p1.jpg"), "shed photo") << "no photo of the phone is replaced";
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
        // The snapshot covers the stored values, the keys, the photo files and the fleet document
        // in memory, so a leftover in any of them fails the comparison.
        const Phone was = phone();
        if (c.failDocument) store.failing.insert("fleet");
        images.failWrite = c.failPhotos;
        // Taking Garage matters here: Yard has no photo, so if Garage were kept there would be no
        // photo to write and the second case would have nothing to fail on.
        EXPECT_EQ(BackupRestore(contents, {{"AA:BB:CC:DD:EE:01", BackupChoice::Take}}),
                  BackupProblem::NotSaved);
        EXPECT_TRUE(phone() == was);
        // The same phone serves the next case, so both faults are switched off again. It need not
        // be rebuilt, as nothing on it may have changed.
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
    // Counted after the first restore, which may rightly add a file for the garage photo. Taking
    // the same gateway again must find that photo present instead of adding another copy.
    const std::size_t files = images.files.size();
    ASSERT_EQ(BackupRestore(contents, take), BackupProblem::None);
    EXPECT_EQ(images.files.size(), files);
}

TEST_F(BackupRestoring, LetsNoCommandIntoAVehicleName) {
    // The record of Yard, altered after opening, as if the file had been sealed with these values.
    // The phone lacks this gateway, so it is restored without a choice.
    json& record = contents.gateways[1];
    record["host"] = "Yard bike\nset_key 000000";
    record["vehicles"] = {{{"name", "Yard bike"}, {"address", ""}},
                          {{"name", "Evil\rrelay_on"}, {"address", ""}},
                          {{"name", ""}, {"address", ""}}};
    record["key"] = "12ab";
    ASSERT_EQ(BackupRestore(contents, {}), BackupProblem::None);
    const json* yard = Fleet::gateway("AA:BB:CC:DD:EE:02");
    // A host name with a line break is dropped whole, not cut at the break, so not even "Yard
    // bike" remains.
    EXPECT_EQ(Fleet::host(yard), "");
    // Of the three vehicles the one with a carriage return and the one without a name are left
    // out. An empty address is no reason to drop a vehicle.
    EXPECT_EQ(Fleet::vehicles(yard), (Fleet::Pairs{{"Yard bike", ""}}));
    EXPECT_EQ(Fleet::key(yard), "907381") << "a key that is not valid gives the factory key";
}
