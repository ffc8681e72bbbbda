// Restoring a backup into the fleet store: what it holds, and the merge, all or nothing.
#include "backup/Backup.h"
#include "fleet/Fleet.h"
#include "fleet/Photos.h"
#include "fleet/Reads.h"
#include "platform/Images.h"
#include "platform/SecureStore.h"
#include "protocol/Protocol.h"
#include "texts/Text.h"
#include "texts/Trim.h"
#include "texts/Visible.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

using nlohmann::json;

namespace {

// A name or value from the backup as a share code brings it: nothing that could hide or disguise
// text, trimmed, and at most BackupLongestName bytes (cut between characters).
std::string Cleaned(std::string_view text) {
    std::string plain(KitTrim(KitPlain(text)));
    if (plain.size() <= BackupLongestName) return plain;
    std::size_t end = BackupLongestName;
    while (end > 0 && (static_cast<unsigned char>(plain[end]) & 0xC0) == 0x80)
        --end;
    plain.resize(end);
    return std::string(KitTrim(plain));
}

void Clean(json& record, const char* field) {
    if (const auto value = record.find(field); value != record.end() && value->is_string())
        *value = Cleaned(value->get_ref<const std::string&>());
}

// The record as this phone stores it: no key inside, its name, host, kinds and details cleaned as
// a share code's are, and nothing a gateway command could not carry in a vehicle's name.
json Stored(const json& record) {
    json stored = record;
    stored.erase("key");
    Clean(stored, "name");
    // A host is judged trimmed, as a share code's, before it is cleaned
    if (const auto host = stored.find("host"); host != stored.end() && host->is_string()) {
        const std::string given = host->get<std::string>();
        *host = ProtocolSafeCommand(KitTrim(given)) ? Cleaned(given) : "";
    }
    if (const auto kinds = stored.find("kinds"); kinds != stored.end() && kinds->is_object()) {
        json kept = json::object();
        for (const auto& [vehicle, kind] : kinds->items()) {
            if (kind.is_string()) kept[vehicle] = Cleaned(kind.get_ref<const std::string&>());
        }
        *kinds = std::move(kept);
    }
    if (const auto details = stored.find("details"); details != stored.end()) {
        json kept = json::array();
        for (const json& entry : Arr(&stored, "details")) {
            if (!entry.is_array() || entry.size() < 2 || !entry[0].is_string()) continue;
            const json& given = entry[1];
            if (!given.is_string() && !given.is_number()) continue;
            const std::string label = Cleaned(entry[0].get_ref<const std::string&>());
            const std::string value =
                Cleaned(given.is_string() ? given.get_ref<const std::string&>() : given.dump());
            if (!label.empty() && !value.empty()) kept.push_back({label, value});
        }
        *details = std::move(kept);
    }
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
// twice), else a new file under a new name; "" when the bytes are no photo as the store keeps
// them, none when they cannot be written.
std::optional<std::string> LocalPhoto(const std::string& name, const std::string& bytes,
                                      const std::vector<std::string>& mine,
                                      WrittenPhotos& written) {
    Images& images = Images::Installed();
    if (images.read(Folder() + "/" + name) == bytes) return name;
    for (const std::string& here : mine) {
        if (PhotosPlainName(here) && images.read(Folder() + "/" + here) == bytes) return here;
    }
    std::optional<std::string> kept = PhotosKeep(bytes);
    if (!kept) return std::nullopt;
    // What is no photo as the photo store keeps them is left out
    if (!PhotosFits(*kept)) {
        PhotosDelete(*kept);
        return "";
    }
    written.add(*kept);
    return kept;
}

} // namespace

std::vector<BackupEntry> BackupLook(const BackupContents& contents) {
    std::vector<BackupEntry> entries;
    std::unordered_set<std::string> seen; // addresses, case folded
    for (const json& record : contents.gateways) {
        if (!record.is_object()) continue;
        BackupEntry entry;
        entry.address = Str(&record, "address");
        if (entry.address.empty() || !seen.insert(FleetFoldCase(entry.address)).second) continue;
        entry.name = Cleaned(Fleet::name(&record));
        entry.keyValid = ProtocolValidKey(Str(&record, "key"));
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
                            const std::map<std::string, BackupChoice>& choices,
                            std::size_t* photosLeftOut) {
    // The new document, beside the one in use: this phone's records, objects only, each found by
    // its case-folded address
    json document = Fleet::data();
    json list = json::array();
    std::unordered_map<std::string, std::size_t> mineAt;
    for (const json* record : Fleet::gateways()) {
        mineAt.emplace(FleetFoldCase(Str(record, "address")), list.size());
        list.push_back(*record);
    }
    const bool wasEmpty = list.empty();
    // The backup's first record of each address, exactly as it spells it
    std::unordered_map<std::string, const json*> backupAt;
    for (const json& record : contents.gateways) {
        if (record.is_object()) backupAt.emplace(Str(&record, "address"), &record);
    }
    std::size_t leftOut = 0;

    // Each gateway taken from the backup, its photos written to the side under new names
    WrittenPhotos written;
    std::map<std::string, std::string> local; // the backup's photo name → this phone's
    std::vector<std::pair<std::string, std::string>> keys; // address → key
    for (const BackupEntry& entry : BackupLook(contents)) {
        const auto choice = choices.find(entry.address);
        const bool take =
            !entry.here || (choice != choices.end() && choice->second == BackupChoice::Take);
        const auto found = backupAt.find(entry.address);
        if (!take || found == backupAt.end()) continue;
        const json* from = found->second;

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
                if (local.at(bytes->first).empty()) {
                    ++leftOut;
                    continue;
                }
                photos.push_back(local.at(bytes->first));
            }
            record["photos"] = std::move(photos);
        }

        // A gateway already here keeps its place, and its address as this phone spells it
        std::string address = entry.address;
        if (const auto mine = mineAt.find(FleetFoldCase(entry.address)); mine != mineAt.end()) {
            address = Str(&list[mine->second], "address");
            record["address"] = address;
            list[mine->second] = std::move(record);
        } else {
            mineAt.emplace(FleetFoldCase(entry.address), list.size());
            list.push_back(std::move(record));
        }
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
    if (photosLeftOut) *photosLeftOut = leftOut;
    return BackupProblem::None;
}
