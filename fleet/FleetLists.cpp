// The lists kept in a gateway record: vehicles and host, kinds, schedule, details and photos.

#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "protocol/Protocol.h"
#include "schedule/WindowTexts.h"
#include "texts/Text.h"
#include "texts/Trim.h"

#include <algorithm>

using nlohmann::json;

namespace {

// The strings of an array, in order; other entries are skipped.
std::vector<std::string> Strings(const json& list) {
    std::vector<std::string> texts;
    for (const json& entry : list) {
        if (entry.is_string()) texts.push_back(entry.get<std::string>());
    }
    return texts;
}

// The member of an object, or none.
const json* Member(const json* container, const char* key) {
    // The check for a missing or non-object container lets calls be chained: registered() passes
    // list entries of any type, and kind() hands a missing result straight on to Str(), which
    // accepts none too.
    if (container == nullptr || !container->is_object()) return nullptr;
    const auto found = container->find(key);
    return found == container->end() ? nullptr : &*found;
}

// A vehicle name goes verbatim into gateway commands ("connect " + name): one that could end
// the command early and smuggle in another is never stored.
bool SafeVehicleName(std::string_view name) {
    return ProtocolSafeCommand(name);
}

} // namespace

// ---- Vehicles and host ----

Fleet::Pairs Fleet::vehicles(const json* record) {
    Pairs pairs;
    // Entries without a usable name are skipped and the host is moved to the front. With host "B",
    // stored A, B, C come back as B, A, C; without a host the stored order stays.
    const std::string hostName = host(record);
    for (const json& entry : Arr(record, "vehicles")) {
        std::string vehicle = Str(&entry, "name");
        if (vehicle.empty()) continue;
        std::pair pair{vehicle, Str(&entry, "address")};
        if (vehicle == hostName)
            pairs.insert(pairs.begin(), std::move(pair));
        else
            pairs.push_back(std::move(pair));
    }
    return pairs;
}

// Replaces the whole list in the order given, leaving out blank names and those that fail the
// command check without telling the caller. The record's "host" and "kinds" are not touched, so a
// vehicle that is dropped and later listed again still has its chosen kind.
void Fleet::setVehicles(std::string_view address, const Pairs& devices) {
    json* record = gateway(address);
    // As in the other setters here, an unknown address returns before anything is changed or
    // saved.
    if (record == nullptr) return;
    json list = json::array();
    for (const auto& [vehicle, vehicleAddress] : devices) {
        if (vehicle.empty() || !SafeVehicleName(vehicle)) continue;
        list.push_back({{"name", vehicle}, {"address", vehicleAddress}});
    }
    (*record)["vehicles"] = std::move(list);
    save();
}

bool Fleet::registered(const json* record, Text vehicle) {
    if (record == nullptr || !vehicle) return false;
    const json& list = Arr(record, "vehicles");
    // Names must match exactly, letter case included. An entry that is not an object, or whose
    // name is not a string, never matches.
    return std::any_of(list.begin(), list.end(), [&](const json& entry) {
        const json* name = Member(&entry, "name");
        return name != nullptr && name->is_string() &&
               name->get_ref<const std::string&>() == *vehicle;
    });
}

std::string Fleet::host(const json* record) {
    return Str(record, "host");
}

bool Fleet::isHost(const json* record, Text vehicle) {
    // The empty check matters because host() gives "" for a record without a host: without it, an
    // empty name would count as that record's host.
    return vehicle && !vehicle->empty() && host(record) == *vehicle;
}

void Fleet::setHost(std::string_view address, Text vehicle) {
    // No vehicle becomes an empty name, which host() reads just like a missing one. Nothing here
    // requires the host to be in the vehicle list; take() adds it there itself.
    const std::string_view name = vehicle.value_or("");
    if (!SafeVehicleName(name)) return;
    json* record = gateway(address);
    if (record == nullptr) return;
    (*record)["host"] = name;
    save();
}

// ---- Kinds ----

std::string Fleet::kind(const json* record, Text vehicle) {
    // A stored kind wins only when it is one of the two known values; anything else falls through
    // to the guess from the name.
    if (record != nullptr && vehicle) {
        const std::string stored = Str(Member(record, "kinds"), *vehicle);
        if (stored == FleetBike || stored == FleetScooter) return stored;
    }
    // Only the start of the name counts, in any letter case: "NINEBOT-7" gives a scooter, "My
    // Ninebot" a bike.
    const std::string lower = FleetFoldCase(vehicle.value_or(""));
    const bool scooter = lower.starts_with("ninebot") || lower.starts_with("m0robot");
    return scooter ? FleetScooter : FleetBike;
}

void Fleet::setKind(std::string_view address, Text vehicle, std::string_view kind) {
    if (!vehicle) return;
    json* record = gateway(address);
    if (record == nullptr) return;
    // Indexing creates a null member when there is none, so the next line turns that, or a value
    // of another type, into an object before it is keyed by name.
    json& kinds = (*record)["kinds"];
    if (!kinds.is_object()) kinds = json::object();
    kinds[std::string(*vehicle)] = kind == FleetScooter ? FleetScooter : FleetBike;
    save();
}

// ---- Schedule ----

std::vector<std::string> Fleet::schedule(const json* record) {
    // Sorted on reading as well as on writing, so callers do not depend on the order in the
    // document.
    return ScheduleSorted(Strings(Arr(record, "schedule")));
}

void Fleet::setSchedule(std::string_view address, const std::vector<std::string>& windows) {
    json* record = gateway(address);
    if (record == nullptr) return;
    (*record)["schedule"] = ScheduleSorted(windows);
    save();
}

void Fleet::addWindow(std::string_view address, Text window) {
    if (!window) return;
    // For an unknown address this yields an empty list, and setSchedule() then finds no record
    // either and saves nothing.
    std::vector<std::string> windows = schedule(gateway(address));
    windows.emplace_back(*window);
    setSchedule(address, windows);
}

void Fleet::removeWindow(std::string_view address, Text window) {
    std::vector<std::string> windows = schedule(gateway(address));
    // Removes every window with exactly this text. Without a match the list is still written back
    // and saved.
    if (window) std::erase(windows, *window);
    setSchedule(address, windows);
}

// ---- Details ----

const std::vector<std::string>& Fleet::labels() {
    // Stored in English and shown through KitText: marked for the translators.
    static const std::vector<std::string> suggested = {
        KitNoop("Make and model"), KitNoop("Serial number"),  KitNoop("Frame number"),
        KitNoop("Motor number"),   KitNoop("Battery number"), KitNoop("Key number"),
        KitNoop("Colour"),         KitNoop("Bought"),         KitNoop("Insurance"),
    };
    return suggested;
}

Fleet::Pairs Fleet::details(const json* record) {
    Pairs pairs;
    for (const json& entry : Arr(record, "details")) {
        // A detail is stored as an array of label and value. A number is given as its JSON text,
        // so 2019 reads as "2019"; entries with any other value are skipped.
        if (!entry.is_array() || entry.size() < 2 || !entry[0].is_string()) continue;
        const json& value = entry[1];
        if (value.is_string())
            pairs.emplace_back(entry[0].get<std::string>(), value.get<std::string>());
        else if (value.is_number())
            pairs.emplace_back(entry[0].get<std::string>(), value.dump());
    }
    return pairs;
}

std::string Fleet::detail(const json* record, Text label) {
    if (!label) return "";
    for (const auto& [stored, value] : details(record)) {
        if (FleetSameIgnoringCase(stored, *label)) return value;
    }
    return "";
}

// Sets, replaces or, with a blank value, removes a detail. The list is rebuilt from details(), so
// numbers are saved back as strings and entries it skips disappear from the record.
void Fleet::setDetail(std::string_view address, Text label, Text value) {
    const std::string_view newLabel = KitTrim(label.value_or(""));
    if (newLabel.empty()) return;
    json* record = gateway(address);
    if (record == nullptr) return;
    const std::string_view newValue = KitTrim(value.value_or(""));

    // Replace or drop every detail with the label, keeping its place and spelling
    json list = json::array();
    bool found = false;
    for (auto& [stored, old] : details(record)) {
        if (!FleetSameIgnoringCase(stored, newLabel)) {
            // Two plain strings in braces make a JSON array here, the form details() reads, not an
            // object.
            list.push_back({std::move(stored), std::move(old)});
            continue;
        }
        found = true;
        // Setting "colour" to "Red" over a stored "Colour", "Blue" gives "Colour", "Red".
        if (!newValue.empty()) list.push_back({std::move(stored), newValue});
    }
    if (!found && !newValue.empty()) list.push_back({newLabel, newValue});
    (*record)["details"] = std::move(list);
    save();
}

// ---- Photos ----

std::vector<std::string> Fleet::photos(const json* record) {
    return Strings(Arr(record, "photos"));
}

void Fleet::addPhoto(std::string_view address, Text file) {
    if (!file || file->empty()) return;
    json* record = gateway(address);
    if (record == nullptr) return;
    std::vector<std::string> files = photos(record);
    // Only the name is listed, at the end and without a check for duplicates.
    files.emplace_back(*file);
    (*record)["photos"] = files;
    save();
}

void Fleet::removePhoto(std::string_view address, Text file) {
    json* record = gateway(address);
    if (record == nullptr) return;
    // Works on a copy of the names, so the given name may point into the record itself. The file
    // on disk stays; PhotosDelete() removes that.
    std::vector<std::string> files = photos(record);
    if (file) std::erase(files, *file);
    (*record)["photos"] = files;
    save();
}
