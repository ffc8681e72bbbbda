#pragma once
// A phone for backups: the fleet store on in-memory stores, photo files in memory, and libsodium
// installed at its smallest limits for speed (the header records them, so files still read).

#include "backup/Backup.h"
#include "fleet/Fleet.h"
#include "fleet/Photos.h"
#include "fakes/FakeImages.h"
#include "fakes/FakeKeyValueStore.h"
#include "fakes/FakeSecureStore.h"
#include "adapters/sodium/SodiumCrypto.h"

#include <gtest/gtest.h>
#include <string>

inline constexpr const char* BackupTestPassphrase = "correct horse battery";

class BackupFixture : public ::testing::Test {
protected:
    BackupFixture() {
        Crypto::Install(&crypto);
        forget();
    }
    ~BackupFixture() override {
        Fleet::reset();
        PhotosReset();
        Crypto::Install(nullptr);
    }

    // A fresh phone: no gateways, no keys, no photos.
    void forget() {
        store.values.clear();
        keys.texts.clear();
        images.files.clear();
        Fleet::reset();
        long long milliseconds = 1700000000000;
        PhotosReset([milliseconds]() mutable { return milliseconds++; });
    }

    // A photo file in the photos folder.
    void photo(const std::string& name, const std::string& bytes) {
        images.files[Folder() + "/" + name] = bytes;
    }
    std::string photoBytes(const std::string& name) { return images.files[Folder() + "/" + name]; }

    // Every kind of record: one found nearby with everything a record holds, one shared by
    // another phone and placed, one shared and not yet placed, and a bare one on the factory key.
    void everyKind() {
        const std::string garage = "AA:BB:CC:DD:EE:01";
        Fleet::add(garage, "1234567");
        Fleet::rename(garage, "Garage");
        Fleet::setVehicles(garage, {{"City bike", "11:22:33:44:55:66"}, {"ninebot X", ""}});
        Fleet::setHost(garage, "City bike");
        Fleet::setKind(garage, "ninebot X", FleetScooter);
        Fleet::setSchedule(garage, {"12200-20600", "62000-72300"});
        Fleet::setDetail(garage, "Colour", "Red");
        Fleet::setDetail(garage, "Frame", "M");
        photo("p1.jpg", "picture 640 480");
        photo("p2.jpg", "picture 480 640");
        Fleet::addPhoto(garage, "p1.jpg");
        Fleet::addPhoto(garage, "p2.jpg");

        const nlohmann::json placed = {{"a", "0F3A2C11-77B4-4C05-9E2D-5B1C0D9E42AF"},
                                       {"k", "9876543210"},
                                       {"n", "Cargo"},
                                       {"h", "Long john"},
                                       {"t", "bike"},
                                       {"d", {{"Owner", "Sam"}}}};
        Fleet::take(placed);
        Fleet::place("0F3A2C11-77B4-4C05-9E2D-5B1C0D9E42AF",
                     "3C2D1E0F-1111-2222-3333-444455556666");
        Fleet::addPhoto("3C2D1E0F-1111-2222-3333-444455556666", "p1.jpg");

        Fleet::take({{"a", "AA:BB:CC:DD:EE:03"}, {"k", "5555555"}, {"n", "Spare"}});
        Fleet::add("AA:BB:CC:DD:EE:04", std::nullopt);
        Fleet::setCurrent("3C2D1E0F-1111-2222-3333-444455556666");
    }

    // The whole backup file of the phone as it is.
    std::string backup(const char* passphrase = BackupTestPassphrase) {
        return BackupSeal(BackupMake(), passphrase, crypto.smallest()).value_or("");
    }

    // Everything on the phone, to see that nothing changed.
    struct Phone {
        std::map<std::string, std::string, std::less<>> values;
        std::map<std::string, std::string, std::less<>> keys;
        std::map<std::string, std::string> files;
        nlohmann::json document;
        bool operator==(const Phone&) const = default;
    };
    Phone phone() { return {store.values, keys.texts, images.files, Fleet::data()}; }

    FakeKeyValueStore store;
    FakeSecureStore keys;
    FakeImages images;
    SodiumCrypto crypto;
};
