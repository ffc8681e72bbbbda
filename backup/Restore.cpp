// Restoring a backup into the fleet store: what it holds, and the merge, all or nothing.
#include "backup/Backup.h"
#include "fleet/Fleet.h"
#include "fleet/Photos.h"
#include "fleet/Reads.h"
#include "platform/Images.h"
#include "platform/SecureStore.h"
#include "protocol/Protocol.h"
#include "texts/Text.h"

#include <utility>

using nlohmann::json;

namespace {

// The backup's first record with exactly this address.
const json* RecordOf(const BackupContents& contents, std::string_view address) {
    for (const json& record : contents.gateways) {
        if (record.is_object() && Str(&record, "address") == address) return &record;
    }
    return nullptr;
}

// The record as this phone stores it: no key inside, and nothing a gateway command could not
// carry in a vehicle's name.
json Stored(const json& record) {
    json stored = record;
    stored.erase("key");
    if (const auto host = stored.find("host");
        host != stored.end() && host->is_string() && !ProtocolSafeCommand(host->get<std::string>()))
        *host = "";
    if (const auto vehicles = stored.find("vehicles"); vehicles != stored.end()) {
        json kept = json::array();
        for (const json& vehicle : Arr(&stored, "vehicles")) {
            const std::string name = Str(&vehicle, "name");
            if (!name.empty() && ProtocolSafeCommand(name)) kept.push_back(vehicle);
        }
        *vehicles = std::move(kept);
    }
    return stored;
}

// The photo files restoring wrote, taken back unless the restore is committed.
class WrittenPhotos {
public:
    ~WrittenPhotos() {
        if (_committed) return;
        for (const std::string& name : _names)
            PhotosDelete(name);
    }
    void add(std::string name) { _names.push_back(std::move(name)); }
    void commit() { _committed = true; }

private:
    std::vector<std::string> _names;
    bool _committed = false;
};

// This phone's name for a photo of the backup: a file here already with the same bytes (under
// the same name, or among the photos of the gateway it replaces, as when a backup is restored
// twice), else a new file under a new name; none when it cannot be written.
std::optional<std::string> LocalPhoto(const std::string& name, const std::string& bytes,
                                      const std::vector<std::string>& mine,
                                      WrittenPhotos& written) {
    Images& images = Images::Installed();
    if (images.read(Folder() + "/" + name) == bytes) return name;
    for (const std::string& here : mine) {
        if (PhotosPlainName(here) && images.read(Folder() + "/" + here) == bytes) return here;
    }
    std::optional<std::string> kept = PhotosKeep(bytes);
    if (kept) written.add(*kept);
    return kept;
}

} // namespace

std::vector<BackupEntry> BackupLook(const BackupContents& contents) {
    std::vector<BackupEntry> entries;
    for (const json& record : contents.gateways) {
        if (!record.is_object()) continue;
        BackupEntry entry;
        entry.address = Str(&record, "address");
        if (entry.address.empty()) continue;
        bool twice = false;
        for (const BackupEntry& before : entries)
            twice = twice || FleetSameIgnoringCase(before.address, entry.address);
        if (twice) continue;
        entry.name = Fleet::name(&record);
        if (const json* here = Fleet::gateway(entry.address)) {
            entry.here = true;
            entry.hereName = Fleet::name(here);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string BackupDescribe(const std::vector<BackupEntry>& entries) {
    long here = 0;
    for (const BackupEntry& entry : entries)
        here += entry.here ? 1 : 0;
    const long total = long(entries.size());
    return KitFormat(KitText("%ld gateways: %ld new, %ld already here", total),
                     {total, total - here, here});
}

BackupProblem BackupRestore(const BackupContents& contents,
                            const std::map<std::string, BackupChoice>& choices) {
    // The new document, beside the one in use: this phone's records, objects only
    json document = Fleet::data();
    json list = json::array();
    for (const json* record : Fleet::gateways())
        list.push_back(*record);
    const bool wasEmpty = list.empty();

    // Each gateway taken from the backup, its photos written to the side under new names
    WrittenPhotos written;
    std::map<std::string, std::string> local; // the backup's photo name → this phone's
    std::vector<std::pair<std::string, std::string>> keys; // address → key
    for (const BackupEntry& entry : BackupLook(contents)) {
        const auto choice = choices.find(entry.address);
        const bool take =
            !entry.here || (choice != choices.end() && choice->second == BackupChoice::Take);
        const json* from = RecordOf(contents, entry.address);
        if (!take || from == nullptr) continue;

        json record = Stored(*from);
        const std::vector<std::string> herePhotos =
            entry.here ? Fleet::photos(Fleet::gateway(entry.address)) : std::vector<std::string>{};
        if (record.contains("photos")) {
            json photos = json::array();
            for (const json& name : Arr(from, "photos")) {
                if (!name.is_string()) continue;
                const auto bytes = contents.photos.find(name.get<std::string>());
                if (bytes == contents.photos.end() || !PhotosPlainName(bytes->first)) continue;
                if (!local.contains(bytes->first)) {
                    const std::optional<std::string> kept =
                        LocalPhoto(bytes->first, bytes->second, herePhotos, written);
                    if (!kept) return BackupProblem::NotSaved;
                    local.emplace(bytes->first, *kept);
                }
                photos.push_back(local.at(bytes->first));
            }
            record["photos"] = std::move(photos);
        }

        // A gateway already here keeps its place, and its address as this phone spells it
        std::string address = entry.address;
        bool replaced = false;
        for (json& mine : list) {
            if (!FleetSameIgnoringCase(Str(&mine, "address"), entry.address)) continue;
            address = Str(&mine, "address");
            record["address"] = address;
            mine = std::move(record);
            replaced = true;
            break;
        }
        if (!replaced) list.push_back(std::move(record));
        const std::string key = Str(from, "key");
        keys.emplace_back(address, ProtocolValidKey(key) ? key : ProtocolDefaultKey);
    }
    document["gateways"] = std::move(list);

    // On a phone without gateways, the backup's current one is current again
    if (wasEmpty && !contents.current.empty()) {
        for (const json& record : document["gateways"]) {
            if (FleetSameIgnoringCase(Str(&record, "address"), contents.current))
                document["current"] = Str(&record, "address");
        }
    }

    // The keys, then the whole document at once; a failure takes the keys back
    SecureStore& store = SecureStore::Main();
    std::vector<std::pair<std::string, std::optional<std::string>>> before;
    for (const auto& [address, key] : keys) {
        before.emplace_back(address, store.get(address));
        store.set(address, key);
    }
    if (!Fleet::commit(std::move(document))) {
        for (auto it = before.rbegin(); it != before.rend(); ++it) {
            if (it->second)
                store.set(it->first, *it->second);
            else
                store.remove(it->first);
        }
        return BackupProblem::NotSaved;
    }
    written.commit();
    return BackupProblem::None;
}
