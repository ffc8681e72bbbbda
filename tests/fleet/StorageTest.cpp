#include "fleet/Storage.h"

#include "platform/fake/FakeKeyValueStore.h"

#include <gtest/gtest.h>

using nlohmann::json;

TEST(KitStorage, LoadParsesAnyJsonValueAndNothingElse) {
    FakeKeyValueStore store;
    struct Case {
        const char* bytes;
        std::optional<json> value;
    };
    const Case cases[] = {
        {R"({"a":[1,"x"]})", json{{"a", {1, "x"}}}},
        {"[true]", json::array({true})},
        {"\"text\"", json("text")},
        {" 42 ", json(42)},
        {"", std::nullopt},
        {"{\"a\":", std::nullopt},
        {"{} trailing", std::nullopt},
        {"\"\xff\"", std::nullopt}, // not UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        store.values["k"] = c.bytes;
        EXPECT_EQ(KitLoad("k"), c.value);
    }

    // Nesting up to the limit reads; one level more is refused before parsing. Brackets in
    // strings do not nest.
    const auto nested = [](int depth) {
        return std::string(depth - 1, '[') + "{}" + std::string(depth - 1, ']');
    };
    store.values["k"] = nested(KitDeepest);
    EXPECT_TRUE(KitLoad("k"));
    store.values["k"] = nested(KitDeepest + 1);
    EXPECT_EQ(KitLoad("k"), std::nullopt);
    store.values["k"] = "[\"" + std::string(1000, '[') + "\\\"[\"]";
    EXPECT_EQ(KitLoad("k"), json::array({std::string(1000, '[') + "\"["}));
    EXPECT_EQ(KitLoad("missing"), std::nullopt);
}

TEST(KitStorage, SaveWritesCompactJsonOrRemovesAndNeverFails) {
    FakeKeyValueStore store;
    const json value = {{"a", {1, "x y"}}};
    EXPECT_TRUE(KitSave("k", &value));
    EXPECT_EQ(store.values.at("k"), R"({"a":[1,"x y"]})");
    EXPECT_EQ(KitLoad("k"), value);

    // Bytes that are not UTF-8 still save, as U+FFFD
    const json bad = std::string("a\xff");
    EXPECT_TRUE(KitSave("bad", &bad));
    EXPECT_EQ(KitLoad("bad"), json("a\xEF\xBF\xBD"));

    EXPECT_TRUE(KitSave("k", nullptr));
    EXPECT_FALSE(store.values.contains("k"));

    // A write that fails leaves the earlier value whole and says so
    store.failing.insert("bad");
    EXPECT_FALSE(KitSave("bad", &value));
    EXPECT_EQ(KitLoad("bad"), json("a\xEF\xBF\xBD"));
}
