#pragma once
// The secure credential store that keeps gateway keys, one text per gateway address, outside
// every file the app writes. The app installs one on the system keyring
// (adapters/qt/QtSecureStore.h); tests install an in-memory one (fakes/FakeSecureStore.h).
// Reads are served from memory and never wait for the keyring.

#include <optional>
#include <string>
#include <string_view>

class SecureStore {
public:
    virtual ~SecureStore() = default;

    // The text kept for the address (compared exactly), or none.
    virtual std::optional<std::string> get(std::string_view address) = 0;
    // Keeps the text for the address, replacing any earlier one.
    virtual void set(std::string_view address, std::string_view text) = 0;
    // Forgets the text of the address; nothing when there is none.
    virtual void remove(std::string_view address) = 0;

    // False when no keyring could be reached, so keys live in memory for this run only. It never
    // falls back to writing keys anywhere else.
    virtual bool persistent() const = 0;

    // The installed store. Until one is installed, an in-memory store for this run only: the
    // state the app is in when no keyring can be reached.
    static SecureStore& Main();

    // Installs the store; the caller keeps it alive for as long as it is installed. Installing
    // nullptr goes back to the in-memory default (emptied).
    static void Install(SecureStore* store);
};
