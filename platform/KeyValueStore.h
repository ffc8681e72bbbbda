#pragma once
// The key-value store that outlives the app: bytes under a text key (the user-defaults store of
// a phone). The app installs one on the platform's settings (adapters/qt/QtKeyValueStore.h);
// tests install an in-memory one (fakes/FakeKeyValueStore.h).

#include <optional>
#include <string>
#include <string_view>

// Why a write did not reach permanent storage.
enum class KeyValueFailure {
    DiskFull,    // no room left where the store keeps its bytes
    CannotWrite, // anything else: a folder or file that cannot be written, a lost device
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // The bytes stored under the key, or none when nothing (or something that is not bytes) is.
    virtual std::optional<std::string> data(std::string_view key) = 0;

    // Stores the bytes under the key, replacing what was there. Returns true once they are in
    // permanent storage, whole; false when they could not be written, in which case the earlier
    // value is still there.
    virtual bool set(std::string_view key, std::string_view bytes) = 0;

    // Removes the key; true once the removal is in permanent storage.
    virtual bool remove(std::string_view key) = 0;

    // Why the last set or remove that returned false failed.
    virtual KeyValueFailure failure() const { return KeyValueFailure::CannotWrite; }

    // The installed store. Until one is installed, an in-memory store that lasts for this run
    // only, so that the app behaves the same within a run whether or not a store was installed.
    static KeyValueStore& Main();

    // Installs the store; the caller keeps it alive for as long as it is installed. Installing
    // nullptr goes back to the in-memory default (emptied).
    static void Install(KeyValueStore* store);
};
