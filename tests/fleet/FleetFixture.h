#pragma once
// A fleet store on in-memory key-value and secure stores, loaded afresh for every test.

#include "fleet/Fleet.h"
#include "fakes/FakeKeyValueStore.h"
#include "fakes/FakeSecureStore.h"

#include <gtest/gtest.h>
#include <string>

class FleetFixture : public ::testing::Test {
protected:
    FleetFixture() { Fleet::reset(); }
    ~FleetFixture() override { Fleet::reset(); }

    // The document as an earlier run left it in the key-value store.
    void stored(const std::string& text) { store.values["fleet"] = text; }
    // The document as last saved.
    nlohmann::json saved() const { return nlohmann::json::parse(store.values.at("fleet")); }

    // Adds gateways "A…" with the given names, in order, each with a key of its own.
    void named(std::initializer_list<const char*> names) {
        int n = 0;
        for (const char* name : names) {
            const std::string address = "A" + std::to_string(++n);
            Fleet::add(address, "10000" + std::to_string(n));
            Fleet::rename(address, name);
        }
    }

    FakeKeyValueStore store;
    FakeSecureStore keys;
};
