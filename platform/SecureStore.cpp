/*
 * Chooses between an installed credential store and a map in memory. Both are reached through
 * Main(), and texts are not carried over from one to the other when the installed store changes.
 */
#include "platform/SecureStore.h"

#include <map>

namespace {

// The store of a process that installed none: keys in memory for this run only.
class RunStore final : public SecureStore {
public:
    std::optional<std::string> get(std::string_view address) override {
        const auto found = _texts.find(address);
        if (found == _texts.end()) return std::nullopt;
        return found->second;
    }
    void set(std::string_view address, std::string_view text) override {
        _texts.insert_or_assign(std::string(address), std::string(text));
    }
    void remove(std::string_view address) override {
        // Looks up first, then erases by iterator, so a string_view works as the key and an absent
        // address changes nothing.
        if (const auto found = _texts.find(address); found != _texts.end()) _texts.erase(found);
    }
    bool persistent() const override { return false; }
    void clear() { _texts.clear(); }

private:
    std::map<std::string, std::string, std::less<>> _texts;
};

RunStore& Default() {
    static RunStore store;
    return store;
}

SecureStore* InstalledSecureStore = nullptr;

} // namespace

SecureStore& SecureStore::Main() {
    return InstalledSecureStore ? *InstalledSecureStore : Default();
}

void SecureStore::Install(SecureStore* store) {
    InstalledSecureStore = store;
    // Clears on every Install(nullptr), even if nothing was installed, so no key set earlier in
    // the run remains.
    if (store == nullptr) Default().clear();
}
