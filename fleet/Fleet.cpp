#include "fleet/Fleet.h"

#include "fleet/Reads.h"
#include "fleet/Storage.h"
#include "platform/KeyValueStore.h"
#include "platform/Notifications.h"
#include "platform/SecureStore.h"
#include "protocol/Protocol.h"
#include "texts/Trim.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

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
std::optional<KeyValueFailure> Failure;
bool KeptUnreadable = false;

// Where the first record of each address sits in "gateways", by the address case-folded, so that
// a depot of thousands of gateways is looked up as fast as a fleet of three. Made anew at the
// first look-up after the list or an address may have changed.
struct AddressIndex {
    bool valid = false;
    const json* list = nullptr; // the "gateways" array it was made for, and its size then
    std::size_t size = 0;
    std::unordered_map<std::string, std::size_t> at;
};
AddressIndex Index;

// The text under `key` of a record, read in place; "" when there is none.
std::string_view TextOf(const json& record, const char* key) {
    const auto value = record.find(key);
    if (value == record.end() || !value->is_string()) return {};
    return value->get_ref<const std::string&>();
}

void MakeIndex(const json& list) {
    Index.at.clear();
    Index.at.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].is_object()) Index.at.try_emplace(FleetFoldCase(TextOf(list[i], "address")), i);
    }
    Index.list = &list;
    Index.size = list.size();
    Index.valid = true;
}

// Keys of a document stored by older versions go to the secure store, never to be saved again.
// True when there were any.
bool MoveKeysOut() {
    const auto list = Document.find("gateways");
    if (list == Document.end() || !list->is_array()) return false;
    bool moved = false;
    for (json& record : *list) {
        if (!record.is_object()) continue;
        const auto key = record.find("key");
        if (key == record.end()) continue;
        if (key->is_string())
            SecureStore::Main().set(Str(&record, "address"), key->get<std::string>());
        record.erase(key);
        moved = true;
    }
    return moved;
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
        // Once the keys are in the keyring the file keeps them in the clear no longer than this
        // start; without a keyring they stay where they were until the next change.
        if (MoveKeysOut() && SecureStore::Main().persistent()) KitSave(DocumentKey, &Document);
        return;
    }
    const std::optional<std::string> bytes = KeyValueStore::Main().data(DocumentKey);
    if (!bytes || bytes->empty()) return;
    if (KeyValueStore::Main().set(UnreadableKey, *bytes))
        KeptUnreadable = true;
    else
        Frozen = true;
}

} // namespace

// ---- The document ----

json& Fleet::data() {
    addressesChanged();
    return document();
}

json& Fleet::document() {
    if (!Loaded) {
        Load();
        addressesChanged();
    }
    if (!Document.is_object()) Document = json::object();
    return Document;
}

void Fleet::addressesChanged() {
    Index.valid = false;
}

void Fleet::setData(json replacement) {
    Loaded = true;
    Document = replacement.is_object() ? std::move(replacement) : json::object();
    addressesChanged();
}

void Fleet::save() {
    if (Held > 0) {
        SaveDue = true;
        return;
    }
    if (!Frozen && KitSave(DocumentKey, &document())) {
        Failure.reset();
        return;
    }
    const bool wasSaved = !Failure;
    Failure = Frozen ? KeyValueFailure::CannotWrite : KeyValueStore::Main().failure();
    if (wasSaved) Notifications::post(FleetNotSaved);
}

std::optional<KeyValueFailure> Fleet::saveFailure() {
    return Failure;
}

bool Fleet::keptUnreadable() {
    if (!Loaded) Load();
    return KeptUnreadable;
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
    addressesChanged();
    Failure.reset();
    KeptUnreadable = false;
}

// ---- Gateway records ----

std::vector<json*> Fleet::gateways() {
    std::vector<json*> records;
    json& all = document();
    const auto list = all.find("gateways");
    if (list == all.end() || !list->is_array()) return records;
    records.reserve(list->size());
    for (json& record : *list) {
        if (record.is_object()) records.push_back(&record);
    }
    return records;
}

json* Fleet::gateway(Text address) {
    if (!address) return nullptr;
    json& all = document();
    const auto list = all.find("gateways");
    if (list == all.end() || !list->is_array()) return nullptr;
    const std::string key = FleetFoldCase(*address);
    // A second pass when the look-up has fallen behind a change made through data()
    for (int pass = 0; pass < 2; ++pass) {
        if (!Index.valid || Index.list != &*list || Index.size != list->size()) MakeIndex(*list);
        const auto at = Index.at.find(key);
        if (at == Index.at.end()) return nullptr;
        json& record = (*list)[at->second];
        if (record.is_object() && FleetSameIgnoringCase(Str(&record, "address"), *address))
            return &record;
        addressesChanged();
    }
    return nullptr;
}

json* Fleet::current() {
    document();
    if (json* record = gateway(StoredCurrent())) return record;
    const std::vector<json*> records = gateways();
    return records.empty() ? nullptr : records.front();
}

void Fleet::setCurrent(std::string_view address) {
    if (gateway(address) == nullptr) return;
    document()["current"] = address;
    save();
}

std::string Fleet::freeName() {
    // Mark the numbers n that a name "Gateway n" takes (n written without sign or leading zero,
    // as the names are made); only 1 … records + 1 can be the first free one
    const std::vector<json*> records = gateways();
    std::vector<bool> taken(records.size() + 2, false);
    constexpr std::string_view prefix = "gateway ";
    for (const json* record : records) {
        const std::string_view name = TextOf(*record, "name");
        if (name.size() < prefix.size() ||
            !FleetSameIgnoringCase(name.substr(0, prefix.size()), prefix))
            continue;
        const std::string_view digits = name.substr(prefix.size());
        if (digits.empty() || digits.front() == '0') continue;
        std::size_t n = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (error == std::errc() && end == digits.data() + digits.size() && n < taken.size())
            taken[n] = true;
    }

    // The first number no name takes
    std::size_t n = 1;
    while (taken[n])
        ++n;
    return "Gateway " + std::to_string(n);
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

    // The new record goes last, into a list of records only: one holding anything else is
    // rewritten with its records alone first
    json& all = document();
    const auto found = all.find("gateways");
    const bool recordsOnly = found != all.end() && found->is_array() &&
                             std::all_of(found->begin(), found->end(),
                                         [](const json& kept) { return kept.is_object(); });
    if (!recordsOnly) {
        json list = json::array();
        for (json* kept : gateways())
            list.push_back(std::move(*kept));
        all["gateways"] = std::move(list);
        addressesChanged();
    }
    json& list = all["gateways"];
    list.push_back(std::move(record));

    // The look-up gains the new address instead of being made anew for thousands of records
    if (Index.valid && Index.list == &list && Index.size + 1 == list.size()) {
        Index.at.try_emplace(FleetFoldCase(*address), list.size() - 1);
        Index.size = list.size();
    } else {
        addressesChanged();
    }

    // The first gateway, or one added while "current" names none, becomes current
    if (gateway(StoredCurrent()) == nullptr) all["current"] = *address;

    save();
    return &list.back();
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
    json& all = document();
    all["gateways"] = std::move(list);
    addressesChanged();

    const std::optional<std::string> current = StoredCurrent();
    if (current && FleetSameIgnoringCase(*current, *address)) {
        if (all["gateways"].empty())
            all.erase("current");
        else
            all["current"] = Str(&all["gateways"].front(), "address");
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
