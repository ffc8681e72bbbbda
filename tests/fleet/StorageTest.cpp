#include "fleet/Storage.h"

#include "fakes/FakeKeyValueStore.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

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

// Saving writes plain texts itself and leaves the rest to the library: the bytes must be the
// library's own, so files written load in older versions and the other way round.
TEST(KitStorage, SaveWritesTheLibrarysCompactText) {
    FakeKeyValueStore store;
    const json values[] = {
        json::object(),
        json::array(),
        nullptr,
        true,
        {{"b", false}, {"a", nullptr}, {"", json::object()}, {"c", json::array()}},
        {0, -1, 42, std::numeric_limits<std::int64_t>::min(),
         std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::uint64_t>::max()},
        {0.5, -0.0, 1e300, 3.0, 1.0 / 3},
        {"", "plain text ~!@#$%^&*()_+{}|:<>?/.,';][=-`", "\x7f: \x7f"},
        {"quote \" and backslash \\", "tab\tline\nreturn\r", std::string("nul \0 ", 7),
         "\x01\x1f\b\f"},
        {"past the first eight \"", "past the first eight \\", "past the first eight \x1f",
         "past the first eight \xc3\xa4", "past the first eight \x7f", std::string(5000, 'x')},
        {"Fahrräder", "\xe2\x80\xae right to left", "\xf0\x9f\x9b\xb4"},
        {"bad \xff byte", "cut \xc3", "\xed\xa0\x80 surrogate", "\xc0\xaf overlong"},
        {{"Schlüssel \"1\"", {{"\n", "\xff"}}}, {"gateways", {{{"address", "AA"}}}}},
        json::binary({1, 2, 3}),
        std::vector<std::string>(2000, "twelve bytes"), // longer than what is gathered at a time
    };
    for (const json& value : values) {
        const std::string expected = value.dump(-1, ' ', false, json::error_handler_t::replace);
        SCOPED_TRACE(expected);
        ASSERT_TRUE(KitSave("k", &value));
        EXPECT_EQ(store.values.at("k"), expected);
    }
}
