// Handing a gateway to another phone by a share code, taking one from a code, and placing a
// taken gateway onto one found nearby.

#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "platform/SecureStore.h"
#include "protocol/Protocol.h"
#include "texts/Trim.h"
#include "texts/Visible.h"

#include <algorithm>

using nlohmann::json;

namespace {

constexpr std::string_view Prefix = "KS1:";
constexpr std::size_t MaxCodeBytes = 500;

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

// The compact JSON text of the payload, or none when it cannot be encoded.
std::optional<std::string> Encoded(const json& payload) {
    try {
        return payload.dump();
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

// The text under `key` when it is a string, trimmed and plain; "" otherwise.
std::string PlainText(const json& payload, std::string_view key) {
    const auto value = payload.find(key);
    if (value == payload.end() || !value->is_string()) return "";
    return std::string(KitTrim(KitPlain(value->get_ref<const std::string&>())));
}

// The details of a payload as take() reads them: each label once (ignoring case) at its first place
// with its last value. A blank value stays: it removes that detail from a gateway that has it.
json StoredDetails(const json& payload) {
    std::vector<std::pair<std::string, std::string>> details;
    for (const json& entry : Arr(&payload, "d")) {
        if (!entry.is_array() || entry.size() < 2 || !entry[0].is_string()) continue;
        const json& given = entry[1];
        if (!given.is_string() && !given.is_number()) continue;
        const std::string label(KitTrim(KitPlain(entry[0].get_ref<const std::string&>())));
        const std::string value(KitTrim(
            KitPlain(given.is_string() ? given.get_ref<const std::string&>() : given.dump())));
        if (label.empty()) continue;
        const auto same =
            std::find_if(details.begin(), details.end(), [&label](const auto& detail) {
                return FleetSameIgnoringCase(detail.first, label);
            });
        if (same == details.end())
            details.emplace_back(label, value);
        else
            same->second = value;
    }
    json list = json::array();
    for (const auto& [label, value] : details)
        list.push_back({label, value});
    return list;
}

} // namespace

std::optional<std::string> Fleet::share(const json* record) {
    if (record == nullptr) return std::nullopt;
    Pairs details = Fleet::details(record);
    const std::string hostName = host(record);

    while (true) {
        // Build the payload with the details that are left
        json payload = json::object();
        payload["a"] = Str(record, "mac", Str(record, "address"));
        payload["n"] = name(record);
        payload["k"] = key(record);
        if (!hostName.empty()) {
            payload["h"] = hostName;
            payload["t"] = kind(record, hostName);
        }
        if (!details.empty()) {
            json list = json::array();
            for (const auto& [label, value] : details)
                list.push_back({label, value});
            payload["d"] = std::move(list);
        }

        // Keep it when it fits, or when no detail is left to drop
        const std::optional<std::string> text = Encoded(payload);
        if (!text) return std::nullopt;
        if (Prefix.size() + text->size() <= MaxCodeBytes || details.empty())
            return std::string(Prefix) + *text;
        details.pop_back();
    }
}

std::optional<json> Fleet::shared(Text text) {
    if (!text || !text->starts_with(Prefix)) return std::nullopt;
    json payload = json::parse(text->substr(Prefix.size()), nullptr, false);
    if (payload.is_discarded() || !payload.is_object()) return std::nullopt;
    const std::string address = AsciiUpper(KitTrim(Str(&payload, "a")));
    if (!FleetIsAddress(address)) return std::nullopt;
    const auto key = payload.find("k");
    if (key == payload.end() || !ProtocolValidKey(&*key)) return std::nullopt;
    payload["a"] = address;

    // Only what will be stored, as it will be stored
    const std::string name = PlainText(payload, "n");
    payload.erase("n");
    if (!name.empty()) payload["n"] = name;
    // Judged trimmed, as take() judges it: spaces and a line end around a name smuggle nothing.
    const auto host = payload.find("h");
    const bool safeHost = host != payload.end() && host->is_string() &&
                          ProtocolSafeCommand(KitTrim(host->get_ref<const std::string&>()));
    const std::string hostName = safeHost ? PlainText(payload, "h") : "";
    const std::string kind = PlainText(payload, "t");
    payload.erase("h");
    payload.erase("t");
    if (!hostName.empty()) {
        payload["h"] = hostName;
        if (!kind.empty()) payload["t"] = kind;
    }
    json details = StoredDetails(payload);
    payload.erase("d");
    if (!details.empty()) payload["d"] = std::move(details);
    return payload;
}

std::optional<std::string> Fleet::take(const json& payload) {
    const std::string address = Str(&payload, "a");
    const std::string key = Str(&payload, "k");
    if (address.empty() || !ProtocolValidKey(key)) return std::nullopt;
    const HeldSaves held;

    // The record the code speaks of, else a new one
    json* record = sharedRecord(address);
    const bool isNew = record == nullptr;
    if (isNew) {
        record = add(address, key);
        (*record)["mac"] = address;
        (*record)["unplaced"] = true;
    }
    const std::string at = Str(record, "address", address);
    setKey(at, key);

    // A new record takes the code's name unless another record bears it
    const std::string newName(KitTrim(Str(&payload, "n")));
    if (isNew && !newName.empty()) {
        const json* self = gateway(at);
        const std::vector<json*> records = gateways();
        const bool taken = std::any_of(records.begin(), records.end(), [&](const json* other) {
            return other != self && FleetSameIgnoringCase(name(other), newName);
        });
        if (!taken) rename(at, newName);
    }

    // The host, its kind and its place among the vehicles; a host that could smuggle a second
    // command into a gateway write is ignored
    const std::string hostName(KitTrim(Str(&payload, "h")));
    if (!hostName.empty() && ProtocolSafeCommand(hostName)) {
        setHost(at, hostName);
        const auto givenKind = payload.find("t");
        if (givenKind != payload.end() && givenKind->is_string())
            setKind(at, hostName, givenKind->get_ref<const std::string&>());
        else
            setKind(at, hostName, kind(gateway(at), hostName));
        if (!registered(gateway(at), hostName)) {
            json& self = *gateway(at);
            json list = Arr(&self, "vehicles");
            list.push_back({{"name", hostName}, {"address", ""}});
            self["vehicles"] = std::move(list);
        }
    }

    // Details merge into the record's own
    for (const json& entry : Arr(&payload, "d")) {
        if (!entry.is_array() || entry.size() < 2 || !entry[0].is_string()) continue;
        const json& value = entry[1];
        if (value.is_string())
            setDetail(at, entry[0].get_ref<const std::string&>(),
                      value.get_ref<const std::string&>());
        else if (value.is_number())
            setDetail(at, entry[0].get_ref<const std::string&>(), value.dump());
    }

    save();
    return at;
}

json* Fleet::sharedRecord(std::string_view address) {
    if (address.empty()) return nullptr;
    if (json* record = gateway(address)) return record;
    for (json* record : gateways()) {
        const auto mac = record->find("mac");
        if (mac != record->end() && mac->is_string() &&
            FleetSameIgnoringCase(mac->get_ref<const std::string&>(), address))
            return record;
    }
    return nullptr;
}

std::vector<json*> Fleet::placeableOn(std::string_view found) {
    const auto device = [](std::string_view address) {
        return address.size() == 17 && FleetIsAddress(address);
    };
    std::vector<json*> records = unplacedGateways();
    if (device(found)) {
        std::erase_if(records, [&](const json* record) {
            const std::string address = Str(record, "address");
            return device(address) && !FleetSameIgnoringCase(address, found);
        });
    }
    return records;
}

std::vector<json*> Fleet::unplacedGateways() {
    std::vector<json*> records = gateways();
    std::erase_if(records, [](const json* record) { return !unplaced(record); });
    return records;
}

void Fleet::place(std::string_view address, Text found) {
    if (!found) return;
    json* record = gateway(address);
    if (record == nullptr || gateway(found) != nullptr) return;

    const std::string oldAddress = Str(record, "address");
    json& all = document();
    const auto current = all.find("current");
    const bool wasCurrent = current != all.end() && current->is_string() &&
                            FleetSameIgnoringCase(current->get_ref<const std::string&>(), address);
    if (!record->contains("mac")) (*record)["mac"] = oldAddress;
    (*record)["address"] = *found;
    record->erase("unplaced");
    addressesChanged();

    // The key follows the gateway to its new address
    SecureStore& keys = SecureStore::Main();
    if (const std::optional<std::string> kept = keys.get(oldAddress)) {
        keys.set(*found, *kept);
        keys.remove(oldAddress);
    }
    if (wasCurrent) all["current"] = *found;
    save();
}

bool Fleet::seen(std::string_view found) {
    json* record = gateway(found);
    if (record == nullptr || !unplaced(record)) return false;
    record->erase("unplaced");
    save();
    return true;
}
