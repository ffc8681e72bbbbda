/*
 * Chooses between an installed store and a map in memory that answers in its place. Values set
 * while nothing is installed stay in that map while another store is installed, and are dropped
 * only by Install(nullptr).
 */
#include "platform/KeyValueStore.h"

#include <map>

namespace {

// The store of a process that installed none: kept in memory for this run only.
class RunStore final : public KeyValueStore {
public:
    std::optional<std::string> data(std::string_view key) override {
        const auto found = _values.find(key);
        if (found == _values.end()) return std::nullopt;
        return found->second;
    }
    bool set(std::string_view key, std::string_view bytes) override {
        _values.insert_or_assign(std::string(key), std::string(bytes));
        return true;
    }
    bool remove(std::string_view key) override {
        if (const auto found = _values.find(key); found != _values.end()) _values.erase(found);
        return true;
    }
    void clear() { _values.clear(); }

private:
    // std::less<> lets find() compare a string_view directly, without building a std::string for
    // each lookup.
    std::map<std::string, std::string, std::less<>> _values;
};

// Returns the concrete type because Install() needs clear(), which KeyValueStore does not have.
RunStore& Default() {
    static RunStore store;
    return store;
}

KeyValueStore* InstalledStore = nullptr;

} // namespace

KeyValueStore& KeyValueStore::Main() {
    return InstalledStore ? *InstalledStore : Default();
}

void KeyValueStore::Install(KeyValueStore* store) {
    InstalledStore = store;
    if (store == nullptr) Default().clear();
}
