#include "fleet/Fleet.h"

#include "fleet/Reads.h"
#include "fleet/Storage.h"
#include "platform/KeyValueStore.h"
#include "platform/SecureStore.h"
#include "protocol/Protocol.h"
#include "texts/Trim.h"

#include <algorithm>

using nlohmann::json;

namespace {

constexpr const char* DocumentKey = "fleet";
// Where stored bytes that cannot be read as the document are kept before a save replaces them.
constexpr const char* UnreadableKey = "fleet.unreadable";

json Document = json::object();
bool Loaded = false;
// Set when unreadable stored bytes could not be kept aside: saving would destroy them.
bool Frozen = false;
int Held = 0;
bool SaveDue = false;

// Keys of a document stored by older versions go to the secure store, never to be saved again.
void MoveKeysOut() {
    const auto list = Document.find("gateways");
    if (list == Document.end() || !list->is_array()) return;
    for (json& record : *list) {
        if (!record.is_object()) continue;
        const auto key = record.find("key");
        if (key == record.end()) continue;
        if (key->is_string())
            SecureStore::Main().set(Str(&record, "address"), key->get<std::string>());
        record.erase(key);
    }
}

// The stored "current" when it is a text.
std::optional<std::string> StoredCurrent() {
    const auto stored = Document.find("current");
    if (stored == Document.end() || !stored->is_string()) return std::nullopt;
    return stored->get<std::string>();
}

void Load() {
    Loaded = true;
    Document = json::object();
    if (std::optional<json> stored = KitLoad(DocumentKey); stored && stored->is_object()) {
        Document = std::move(*stored);
        MoveKeysOut();
        return;
    }
    const std::optional<std::string> bytes = KeyValueStore::Main().data(DocumentKey);
    if (bytes && !bytes->empty() && !KeyValueStore::Main().set(UnreadableKey, *bytes))
        Frozen = true;
}

} // namespace

// ---- The document ----

json& Fleet::data() {
    if (!Loaded) Load();
    if (!Document.is_object()) Document = json::object();
    return Document;
}

void Fleet::setData(json document) {
    Loaded = true;
    Document = document.is_object() ? std::move(document) : json::object();
}

void Fleet::save() {
    if (Held > 0) {
        SaveDue = true;
        return;
    }
    if (!Frozen) KitSave(DocumentKey, &data());
}

bool Fleet::commit(json document) {
    data();
    if (Frozen || Held > 0 || !document.is_object() || !KitSave(DocumentKey, &document))
        return false;
    Document = std::move(document);
    return true;
}

Fleet::HeldSaves::HeldSaves() {
    ++Held;
}

Fleet::HeldSaves::~HeldSaves() {
    if (--Held > 0 || !SaveDue) return;
    SaveDue = false;
    save();
}

void Fleet::reset() {
    Document = json::object();
    Loaded = false;
    Frozen = false;
    Held = 0;
    SaveDue = false;
}

// ---- Gateway records ----

std::vector<json*> Fleet::gateways() {
    std::vector<json*> records;
    json& document = data();
    const auto list = document.find("gateways");
    if (list == document.end() || !list->is_array()) return records;
    for (json& record : *list) {
        if (record.is_object()) records.push_back(&record);
    }
    return records;
}

json* Fleet::gateway(Text address) {
    if (!address) return nullptr;
    for (json* record : gateways()) {
        if (FleetSameIgnoringCase(Str(record, "address"), *address)) return record;
    }
    return nullptr;
}

json* Fleet::current() {
    data();
    if (json* record = gateway(StoredCurrent())) return record;
    const std::vector<json*> records = gateways();
    return records.empty() ? nullptr : records.front();
}

void Fleet::setCurrent(std::string_view address) {
    if (gateway(address) == nullptr) return;
    data()["current"] = address;
    save();
}

std::string Fleet::freeName() {
    const std::vector<json*> records = gateways();
    for (long n = 1;; ++n) {
        const std::string candidate = "Gateway " + std::to_string(n);
        const bool taken = std::any_of(records.begin(), records.end(), [&](const json* record) {
            return FleetSameIgnoringCase(Str(record, "name"), candidate);
        });
        if (!taken) return candidate;
    }
}

json* Fleet::add(Text address, Text firstKey) {
    if (!address) return nullptr;
    if (json* known = gateway(address)) return known;

    // Build the record and keep its key
    json record = {{"address", *address},
                   {"name", freeName()},
                   {"host", ""},
                   {"vehicles", json::array()},
                   {"kinds", json::object()}};
    const bool valid = firstKey && ProtocolValidKey(*firstKey);
    SecureStore::Main().set(*address, valid ? *firstKey : ProtocolDefaultKey);

    // Rewrite the list with the objects only, the new record last
    json list = json::array();
    for (json* kept : gateways())
        list.push_back(std::move(*kept));
    list.push_back(std::move(record));
    json& document = data();
    document["gateways"] = std::move(list);

    // The first gateway, or one added while "current" names none, becomes current
    if (gateway(StoredCurrent()) == nullptr) document["current"] = *address;

    save();
    return &document["gateways"].back();
}

void Fleet::remove(Text address) {
    if (gateway(address) == nullptr) return;
    json list = json::array();
    std::vector<std::string> dropped;
    for (json* record : gateways()) {
        std::string recordAddress = Str(record, "address");
        if (FleetSameIgnoringCase(recordAddress, *address))
            dropped.push_back(std::move(recordAddress));
        else
            list.push_back(std::move(*record));
    }
    json& document = data();
    document["gateways"] = std::move(list);

    const std::optional<std::string> current = StoredCurrent();
    if (current && FleetSameIgnoringCase(*current, *address)) {
        if (document["gateways"].empty())
            document.erase("current");
        else
            document["current"] = Str(&document["gateways"].front(), "address");
    }
    for (const std::string& gone : dropped)
        SecureStore::Main().remove(gone);
    save();
}

std::string Fleet::name(const json* record) {
    if (record == nullptr) return "";
    return Str(record, "name", "Gateway");
}

void Fleet::rename(std::string_view address, Text name) {
    const std::string_view trimmed = KitTrim(name.value_or(""));
    if (trimmed.empty()) return;
    json* record = gateway(address);
    if (record == nullptr) return;
    (*record)["name"] = trimmed;
    save();
}

std::string Fleet::key(const json* record) {
    if (record == nullptr) return ProtocolDefaultKey;
    const std::optional<std::string> kept = SecureStore::Main().get(Str(record, "address"));
    if (kept && ProtocolValidKey(*kept)) return *kept;
    return ProtocolDefaultKey;
}

void Fleet::setKey(std::string_view address, Text key) {
    const json* record = gateway(address);
    if (record == nullptr || !key || !ProtocolValidKey(*key)) return;
    SecureStore::Main().set(Str(record, "address"), *key);
}

bool Fleet::unplaced(const json* record) {
    if (record == nullptr || !record->is_object()) return false;
    const auto flag = record->find("unplaced");
    if (flag == record->end()) return false;
    if (flag->is_boolean()) return flag->get<bool>();
    if (flag->is_number_integer()) return flag->get<std::int64_t>() != 0; // unsigned ones too
    if (flag->is_number_float()) return flag->get<double>() != 0;
    return false;
}
