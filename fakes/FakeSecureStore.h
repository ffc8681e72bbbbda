#pragma once
// An in-memory secure store for tests: installs itself for its lifetime and shows what it keeps.

#include "platform/SecureStore.h"

#include <map>

class FakeSecureStore final : public SecureStore {
public:
    FakeSecureStore();
    ~FakeSecureStore() override;
    FakeSecureStore(const FakeSecureStore&) = delete;
    FakeSecureStore& operator=(const FakeSecureStore&) = delete;

    std::optional<std::string> get(std::string_view address) override;
    void set(std::string_view address, std::string_view text) override;
    void remove(std::string_view address) override;
    bool persistent() const override { return true; }

    std::map<std::string, std::string, std::less<>> texts; // what is kept, by address
};
