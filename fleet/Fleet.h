#pragma once
// The fleet store: every gateway this phone knows, in one JSON document (the fleet document)
// kept in the key-value store under "fleet", loaded once on first use, changed in place and
// saved whole after every change. Gateway keys live in the secure store, one per gateway
// address exactly as stored, never in the document.
//
// Records. A record (nlohmann::json*, nullptr for none) is a pointer into the live in-memory
// document, not a copy. It stays valid only until the next changing operation of the store
// (every operation that takes a gateway address, and setData, take, place, reset): read what
// you need from it at once and look the gateway up again afterwards. Other code reads records
// through these operations and changes them only through them.
//
// Conventions. Reading operations take a record; changing operations take a gateway address,
// look the record up themselves (addresses compare without regard to case), do nothing when no
// record has it, and save before they return. A text argument that "may be none" is a
// std::optional<std::string_view> (std::nullopt for none; a std::string passes as it is). No
// operation posts a notification: whoever changes the store for the user posts GatewayChanged.
// Everything runs on the main thread; nothing is locked.

#include "fleet/Reads.h"
#include "platform/KeyValueStore.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The two vehicle kinds.
inline constexpr const char* FleetBike = "bike";
inline constexpr const char* FleetScooter = "scooter";

class Fleet {
public:
    using Text = std::optional<std::string_view>; // a text that may be none
    using Pairs =
        std::vector<std::pair<std::string, std::string>>; // [name, address] or [label, value]

    // ---- The document ----

    // The in-memory document, loaded on first use. Keys found in a stored document move to the
    // secure store and leave the document. Stored bytes that are not a JSON object leave an empty
    // document, and are first kept under "fleet.unreadable" so no save destroys them. The caller
    // may change anything in it: the store looks its records up afresh afterwards.
    static nlohmann::json& data();
    // Replaces the in-memory document; does not save.
    static void setData(nlohmann::json document);
    // Writes the whole in-memory document to the key-value store. A save that fails leaves the
    // document in memory as it is, posts FleetNotSaved when the save before it succeeded, and is
    // tried again by the next save. Damaged stored bytes that could not be kept aside are never
    // overwritten: each save then fails.
    static void save();
    // Why the last save failed; none once a save succeeded (and before any).
    static std::optional<KeyValueFailure> saveFailure();
    // True when the stored document could not be read on loading (damaged, or nested deeper than
    // any real one) and its bytes were kept under "fleet.unreadable".
    static bool keptUnreadable();
    // Replaces the document and stores it whole, at once: true once it is stored; on false
    // nothing changed, in memory or stored (the store failed, or keeps unreadable bytes aside).
    static bool commit(nlohmann::json document);

    // ---- Gateway records ----

    // The records of "gateways" (objects only) in stored order: a new list of live records.
    static std::vector<nlohmann::json*> gateways();
    // The first record whose address equals the given one without regard to case, or none. Looked
    // up by address, so it costs the same for thousands of records as for three.
    static nlohmann::json* gateway(Text address);
    // The record "current" names, else the first record, else none (the fallback is not stored).
    static nlohmann::json* current();
    // Makes the gateway current, when a record has its address.
    static void setCurrent(std::string_view address);
    // "Gateway 1", "Gateway 2", …: the first such name no record bears (ignoring case).
    static std::string freeName();
    // Adds a record with the free name, no host, no vehicles and no kinds, and keeps its key (the
    // factory key when the given one is none or not valid); it becomes current when "current"
    // names no record. A known address returns its record unchanged, key included. None for no
    // address.
    static nlohmann::json* add(Text address, Text firstKey);
    // Removes every record with the address, and their keys. When it was current, the first
    // remaining record becomes current (or none is).
    static void remove(Text address);
    // The record's name; "Gateway" when it has none, "" for no record.
    static std::string name(const nlohmann::json* record);
    // Renames to the name trimmed of white space and line ends; an empty result changes nothing.
    static void rename(std::string_view address, Text name);
    // The record's key from the secure store; the factory key when none is kept or it is not
    // valid, and for no record.
    static std::string key(const nlohmann::json* record);
    // Keeps a new key for the gateway; a key that is not valid changes nothing.
    static void setKey(std::string_view address, Text key);
    // True while the record came from a share code and was not yet placed.
    static bool unplaced(const nlohmann::json* record);

    // ---- Vehicles, schedule, details and photos of a gateway ----

    // [name, address] of the registered vehicles in stored order, the host's first.
    static Pairs vehicles(const nlohmann::json* record);
    // Replaces the vehicles with the devices the gateway reported, in order. Entries with an empty
    // name, or one holding a control character (it would end a gateway command early), are
    // left out; an empty address stands for none.
    static void setVehicles(std::string_view address, const Pairs& devices);
    // True when a vehicle of the record has exactly this name.
    static bool registered(const nlohmann::json* record, Text vehicle);
    // The host vehicle's name, "" when none is chosen.
    static std::string host(const nlohmann::json* record);
    // True when the vehicle name is not empty and equals the host exactly.
    static bool isHost(const nlohmann::json* record, Text vehicle);
    // Stores the host (none counts as ""). A name holding a control character changes nothing.
    static void setHost(std::string_view address, Text vehicle);
    // The stored kind of the vehicle when it is "bike" or "scooter", else a guess from its name:
    // a scooter when it begins with "ninebot" or "m0robot" in any letter case, a bike otherwise.
    static std::string kind(const nlohmann::json* record, Text vehicle);
    // Stores "scooter" for the kind "scooter" exactly, "bike" for any other.
    static void setKind(std::string_view address, Text vehicle, std::string_view kind);
    // The valid windows of the schedule, each once, in ascending order.
    static std::vector<std::string> schedule(const nlohmann::json* record);
    // Stores the valid windows of the list, each once, in ascending order.
    static void setSchedule(std::string_view address, const std::vector<std::string>& windows);
    // Adds a window to the schedule (a known or invalid one changes nothing, but still saves).
    static void addWindow(std::string_view address, Text window);
    // Removes the window from the schedule; saves even when it was not there.
    static void removeWindow(std::string_view address, Text window);
    // The nine suggested detail labels.
    static const std::vector<std::string>& labels();
    // [label, value] of the details in stored order; a number value reads as its decimal text.
    static Pairs details(const nlohmann::json* record);
    // The value of the first detail whose label equals the given one ignoring case, or "".
    static std::string detail(const nlohmann::json* record, Text label);
    // Sets the detail (both texts trimmed): a label already there, ignoring case, keeps its place
    // and spelling and takes the value, or goes when the value is empty; a new one is appended.
    static void setDetail(std::string_view address, Text label, Text value);
    // The photo file names, oldest first.
    static std::vector<std::string> photos(const nlohmann::json* record);
    // Appends a photo file name (also one already there); an empty one changes nothing.
    static void addPhoto(std::string_view address, Text file);
    // Removes every copy of the photo file name. Deletes no file.
    static void removePhoto(std::string_view address, Text file);

    // ---- Sharing and placing ----

    // The share code of the record: "KS1:" and a compact JSON payload of at most 500 bytes in
    // all, details dropped from the end to fit (longer only when it does not fit without any).
    // None for no record.
    static std::optional<std::string> share(const nlohmann::json* record);
    // The payload of a scanned share code with its address ("a") trimmed and upper-cased, or none
    // when the text is not a share code with a device address or UUID and a valid key. What came
    // from the other phone holds only what take() will store, so a confirmation can show it as it
    // is: the name ("n"), host ("h"), kind ("t") and details ("d") are texts trimmed and without
    // control or bidirectional formatting characters (KitPlain); one of the wrong type or empty
    // after that is left out, and so is a host that could end a gateway command early (with its
    // kind). "d" holds each detail label once (ignoring case, at its first place with its last
    // value), only those with a label; a blank value removes that detail where take() finds it.
    // Other fields pass through as they came.
    static std::optional<nlohmann::json> shared(Text text);
    // Takes a payload as shared() gives it into the store: a new record (unplaced, named after
    // the code unless that name is taken) or the one with its address or "mac". Its key, host and
    // details follow the code. Returns the record's address, or none when the payload has no
    // address or valid key.
    static std::optional<std::string> take(const nlohmann::json& payload);
    // The record a share code's address speaks of: the one with that address, else the first
    // that keeps it as its "mac"; none for an empty address or when no record has it.
    static nlohmann::json* sharedRecord(std::string_view address);
    // The records that are unplaced, in stored order.
    static std::vector<nlohmann::json*> unplacedGateways();
    // The unplaced records that may be the gateway found at that address: not one whose own
    // device address differs from a found device address, since such an address names one
    // gateway for every phone.
    static std::vector<nlohmann::json*> placeableOn(std::string_view found);
    // Gives the record at `address` the address of a gateway found nearby, keeping the old one
    // as its "mac" and its key; nothing when another record already has the found address.
    static void place(std::string_view address, Text found);
    // A gateway found nearby at the address of an unplaced record is that record's gateway (the
    // code carried the gateway's own device address): the record stops being unplaced and keeps
    // its address. True when a record changed.
    static bool seen(std::string_view found);

    // Test only: forgets the in-memory document, so the next use loads it again.
    static void reset();

private:
    // The document, loaded on first use, for the store's own operations: each of them that moves
    // records or changes an address says so through addressesChanged().
    static nlohmann::json& document();
    // The look-up by address is made anew at its next use.
    static void addressesChanged();

    // Saves are held while one lives: save() only notes that one is due, and the last to go
    // saves once. An operation made of several changes is saved whole or not at all.
    struct HeldSaves {
        HeldSaves();
        ~HeldSaves();
        HeldSaves(const HeldSaves&) = delete;
        HeldSaves& operator=(const HeldSaves&) = delete;
    };
};
