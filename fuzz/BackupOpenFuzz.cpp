// Whatever a file picked for restoring holds: opened as a backup with the seeds' passphrase, and
// read as a backup's opened contents (what a file sealed with a known passphrase could carry),
// restored whole into a fresh phone, which must then hold no key in its document and no command
// in a vehicle's name.
#include "backup/Backup.h"
#include "fleet/Fleet.h"
#include "fleet/Photos.h"
#include "fleet/Reads.h"
#include "fakes/FakeImages.h"
#include "fakes/FakeKeyValueStore.h"
#include "fakes/FakeSecureStore.h"
#include "adapters/sodium/SodiumCrypto.h"
#include "protocol/Protocol.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SodiumCrypto crypto;
    static FakeKeyValueStore store;
    static FakeSecureStore keys;
    static FakeImages images;
    Crypto::Install(&crypto);
    store.values.clear();
    keys.texts.clear();
    images.files.clear();
    Fleet::reset();
    PhotosReset();

    // A file is opened only when its limits are small: a larger cost is a header's right, and
    // would only slow the fuzzing down
    const std::string input(reinterpret_cast<const char*>(data), size);
    BackupProblem problem = BackupProblem::None;
    const std::optional<BackupHeader> header = BackupReadHeader(input, problem);
    if (header.has_value() == (problem != BackupProblem::None)) std::abort();
    std::optional<BackupContents> contents = BackupDecode(input);
    if (header && header->limits.operations <= 2 && header->limits.memory <= (1 << 20)) {
        const BackupOpened opened = BackupOpen(input, "correct horse battery");
        if (opened.contents.has_value() == (opened.problem != BackupProblem::None)) std::abort();
        if (opened.contents) contents = opened.contents;
    }
    if (!contents) return 0;
    std::map<std::string, BackupChoice> choices;
    for (const BackupEntry& entry : BackupLook(*contents))
        choices[entry.address] = BackupChoice::Take;
    if (BackupRestore(*contents, choices) != BackupProblem::None) std::abort();
    for (const nlohmann::json* record : Fleet::gateways()) {
        if (record->contains("key")) std::abort();
        if (!ProtocolSafeCommand(Fleet::host(record))) std::abort();
        for (const auto& [vehicle, ignored] : Fleet::vehicles(record)) {
            if (!ProtocolSafeCommand(vehicle)) std::abort();
        }
    }
    return 0;
}
