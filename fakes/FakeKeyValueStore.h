#pragma once
// An in-memory key-value store for tests: installs itself for its lifetime, shows what was
// stored and can be told to fail the writes of some keys.

#include "platform/KeyValueStore.h"

#include <map>
#include <set>

class FakeKeyValueStore final : public KeyValueStore {
public:
    FakeKeyValueStore();
    ~FakeKeyValueStore() override;
    FakeKeyValueStore(const FakeKeyValueStore&) = delete;
    FakeKeyValueStore& operator=(const FakeKeyValueStore&) = delete;

    std::optional<std::string> data(std::string_view key) override;
    bool set(std::string_view key, std::string_view bytes) override;
    bool remove(std::string_view key) override;
    KeyValueFailure failure() const override { return failsWith; }

    std::map<std::string, std::string, std::less<>> values; // what is stored
    std::set<std::string, std::less<>> failing; // keys whose set and remove fail, changing nothing
    int writes = 0;                             // calls of set and remove, failed ones included
    KeyValueFailure failsWith = KeyValueFailure::CannotWrite; // why the failing keys fail
};
