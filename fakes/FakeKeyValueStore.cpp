#include "fakes/FakeKeyValueStore.h"

FakeKeyValueStore::FakeKeyValueStore() {
    KeyValueStore::Install(this);
}

FakeKeyValueStore::~FakeKeyValueStore() {
    if (&KeyValueStore::Main() == this) KeyValueStore::Install(nullptr);
}

std::optional<std::string> FakeKeyValueStore::data(std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

bool FakeKeyValueStore::set(std::string_view key, std::string_view bytes) {
    ++writes;
    if (failing.contains(key)) return false;
    values.insert_or_assign(std::string(key), std::string(bytes));
    return true;
}

bool FakeKeyValueStore::remove(std::string_view key) {
    ++writes;
    if (failing.contains(key)) return false;
    if (const auto found = values.find(key); found != values.end()) values.erase(found);
    return true;
}
