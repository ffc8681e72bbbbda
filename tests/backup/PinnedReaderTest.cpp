// The format cannot drift unnoticed: a backup made today reads with a copy of the first version's
// reader kept here, written straight on libsodium; and a backup made by the first version, kept
// in golden-v1.kbackup, reads with today's reader.
#include "BackupFixture.h"
#include "fleet/Reads.h"

#include <cstdlib>
#include <fstream>
#include <sodium.h>
#include <sstream>

using nlohmann::json;

namespace {

// Version 1, as first written: "KSBACKUP", version 1, Argon2id 1.3 (1), XChaCha20-Poly1305 (1),
// 0, passes (4 bytes, little-endian), memory (8 bytes), salt (16), nonce (24), then the sealed
// CBOR with the 64-byte header as associated data.
std::optional<json> PinnedRead(const std::string& file, const std::string& passphrase) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    if (file.size() < 64 + 16 || file.compare(0, 8, "KSBACKUP") != 0 || bytes[8] != 1 ||
        bytes[9] != 1 || bytes[10] != 1 || bytes[11] != 0)
        return std::nullopt;
    unsigned long long passes = 0, memory = 0;
    for (int i = 3; i >= 0; --i)
        passes = passes << 8 | bytes[12 + i];
    for (int i = 7; i >= 0; --i)
        memory = memory << 8 | bytes[16 + i];
    unsigned char key[32];
    if (sodium_init() < 0) return std::nullopt;
    if (crypto_pwhash(key, sizeof key, passphrase.data(), passphrase.size(), bytes + 24, passes,
                      memory, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    std::vector<unsigned char> plain(file.size() - 64 - 16);
    unsigned long long length = 0;
    const int refused = crypto_aead_xchacha20poly1305_ietf_decrypt(
        plain.data(), &length, nullptr, bytes + 64, file.size() - 64, bytes, 64, bytes + 40, key);
    sodium_memzero(key, sizeof key);
    if (refused != 0) return std::nullopt;
    return json::from_cbor(plain.begin(), plain.begin() + long(length));
}

std::string GoldenPath() {
    return std::string(KS_BACKUP_TESTS) + "/golden-v1.kbackup";
}

// The fleet the golden file holds.
void GoldenFleet() {
    Fleet::add("AA:BB:CC:DD:EE:01", "1234567");
    Fleet::rename("AA:BB:CC:DD:EE:01", "Garage");
    Fleet::setVehicles("AA:BB:CC:DD:EE:01", {{"City bike", "11:22:33:44:55:66"}});
    Fleet::setHost("AA:BB:CC:DD:EE:01", "City bike");
    Fleet::setSchedule("AA:BB:CC:DD:EE:01", {"12200-20600"});
    Fleet::setDetail("AA:BB:CC:DD:EE:01", "Colour", "Red");
    Fleet::addPhoto("AA:BB:CC:DD:EE:01", "p1.jpg");
    Fleet::take({{"a", "AA:BB:CC:DD:EE:02"}, {"k", "9876543210"}, {"n", "Spare"}});
}

} // namespace

using BackupFormat = BackupFixture;

TEST_F(BackupFormat, ReadsWithTheFirstVersionsReader) {
    everyKind();
    const std::optional<json> read = PinnedRead(backup(), BackupTestPassphrase);
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)["current"], "3C2D1E0F-1111-2222-3333-444455556666");
    ASSERT_EQ((*read)["gateways"].size(), 4u);
    const json& garage = (*read)["gateways"][0];
    EXPECT_EQ(garage["key"], "1234567");
    EXPECT_EQ(garage["name"], "Garage");
    EXPECT_EQ(garage["host"], "City bike");
    EXPECT_EQ(garage["schedule"], json({"12200-20600", "62000-72300"}));
    EXPECT_EQ(garage["photos"], json({"p1.jpg", "p2.jpg"}));
    const json::binary_t& photo = (*read)["photos"]["p2.jpg"].get_binary();
    EXPECT_EQ(std::string(photo.begin(), photo.end()), "picture 480 640");
    EXPECT_EQ((*read)["gateways"][3]["key"], "907381");
    EXPECT_FALSE(PinnedRead(backup(), "another passphrase"));
}

TEST_F(BackupFormat, ReadsTheFirstVersionsFile) {
    // KS_WRITE_GOLDEN=1 writes the file anew; only ever for a new version's own golden file
    if (std::getenv("KS_WRITE_GOLDEN")) {
        photo("p1.jpg", "golden photo");
        GoldenFleet();
        std::ofstream(GoldenPath(), std::ios::binary) << backup();
        forget();
    }
    std::ifstream in(GoldenPath(), std::ios::binary);
    ASSERT_TRUE(in) << GoldenPath();
    std::ostringstream file;
    file << in.rdbuf();

    const BackupOpened opened = BackupOpen(file.str(), BackupTestPassphrase);
    ASSERT_TRUE(opened.contents) << BackupSay(opened.problem);
    // Its one photo is text, no picture: the file carries it, and restoring leaves it out.
    ASSERT_EQ(opened.contents->photos.size(), 1u);
    EXPECT_EQ(opened.contents->photos.begin()->second, "golden photo");
    std::size_t leftOut = 0;
    ASSERT_EQ(BackupRestore(*opened.contents, {}, &leftOut), BackupProblem::None);
    EXPECT_EQ(leftOut, 1u);
    const json* garage = Fleet::gateway("AA:BB:CC:DD:EE:01");
    EXPECT_EQ(Fleet::name(garage), "Garage");
    EXPECT_EQ(Fleet::key(garage), "1234567");
    EXPECT_EQ(Fleet::host(garage), "City bike");
    EXPECT_EQ(Fleet::vehicles(garage), (Fleet::Pairs{{"City bike", "11:22:33:44:55:66"}}));
    EXPECT_EQ(Fleet::schedule(garage), std::vector<std::string>{"12200-20600"});
    EXPECT_EQ(Fleet::detail(garage, "colour"), "Red");
    EXPECT_TRUE(Fleet::photos(garage).empty());
    const json* spare = Fleet::gateway("AA:BB:CC:DD:EE:02");
    EXPECT_EQ(Fleet::key(spare), "9876543210");
    EXPECT_TRUE(Fleet::unplaced(spare));
    EXPECT_EQ(Str(&Fleet::data(), "current"), "AA:BB:CC:DD:EE:01");
}
