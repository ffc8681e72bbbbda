/*
 * Drives the gateway store through its public calls and checks three places after a change: the
 * records in memory, the bytes in `store`, and the gateway keys in `keys`, which are held apart
 * from those bytes. A test either builds its records with calls such as add(), or puts a document
 * in place with stored() or named() and lets Fleet read it. saved() then shows what reached the
 * store, and `store.writes` shows whether a call wrote at all. Fleet keeps its records between
 * calls, so loops that need a fresh start call Fleet::reset() before they set up the next case.
 */
#include "FleetFixture.h"
#include "platform/Notifications.h"
#include "protocol/Protocol.h"

#include <optional>

using nlohmann::json;

namespace {

constexpr const char* AddressA = "1B4E28BA-2FA1-11D2-883F-0016D3CCA427";
constexpr const char* AddressB = "6FA459EA-EE8A-3CA4-894E-DB77E160355E";

// Keeps the order of the list, so comparing the result checks the order of the records as well as
// which ones are there.
std::vector<std::string> Addresses() {
    std::vector<std::string> addresses;
    for (const json* record : Fleet::gateways())
        addresses.push_back(Str(record, "address"));
    return addresses;
}

} // namespace

using FleetRecords = FleetFixture;

// Reading must not create a document, hence the count of writes at the end. The calls that take a
// record accept null, so the result of gateway() or current() can be handed on without a check.
TEST_F(FleetRecords, AnEmptyStoreHasNoGatewaysAndSavesNothing) {
    EXPECT_TRUE(Fleet::gateways().empty());
    EXPECT_EQ(Fleet::current(), nullptr);
    EXPECT_EQ(Fleet::gateway(AddressA), nullptr);
    EXPECT_EQ(Fleet::gateway(std::nullopt), nullptr);
    EXPECT_EQ(Fleet::freeName(), "Gateway 1");
    EXPECT_EQ(Fleet::name(nullptr), "");
    EXPECT_EQ(Fleet::key(nullptr), ProtocolDefaultKey);
    EXPECT_FALSE(Fleet::unplaced(nullptr));
    EXPECT_EQ(store.writes, 0);
}

TEST_F(FleetRecords, TheFirstGatewayGetsTheFreeNameTheFactoryKeyAndBecomesCurrent) {
    const json* record = Fleet::add(AddressA, std::nullopt);
    ASSERT_NE(record, nullptr);
    // The whole record is compared, so an extra member would fail the test. There is no "key"
    // member here: the key is expected in the secure store, under the address.
    const json expected = {{"address", AddressA},
                           {"name", "Gateway 1"},
                           {"host", ""},
                           {"vehicles", json::array()},
                           {"kinds", json::object()}};
    EXPECT_EQ(*record, expected);
    EXPECT_EQ(Fleet::key(record), "907381");
    EXPECT_EQ(Fleet::current(), record);
    // In nlohmann::json the braces around `expected` make an array of one element, so this is the
    // complete saved document.
    EXPECT_EQ(saved(), (json{{"gateways", {expected}}, {"current", AddressA}}));
    EXPECT_EQ(keys.texts.at(AddressA), "907381");
    // The key is valid here, so it is the absent address alone that makes add() return null.
    EXPECT_EQ(Fleet::add(std::nullopt, "123456"), nullptr);
}

TEST_F(FleetRecords, AddingAKnownAddressInAnotherCaseChangesNothing) {
    Fleet::add(AddressA, "111111");
    const int writes = store.writes;
    // "222222" would pass as a key. That it is not taken shows that add() leaves a known gateway's
    // key alone; setKey() is the call that replaces one.
    const json* again = Fleet::add("1b4e28ba-2fa1-11d2-883f-0016d3cca427", "222222");
    EXPECT_EQ(again, Fleet::gateway(AddressA));
    EXPECT_EQ(Fleet::gateways().size(), 1u);
    EXPECT_EQ(Fleet::key(again), "111111");
    EXPECT_EQ(store.writes, writes);
}

TEST_F(FleetRecords, KeysOutsideSixToTenDigitsAreNeverTaken) {
    struct Case {
        const char* key;
        const char* reads; // key: after add with it, and after setKey with it over "555555"
    };
    // Each key is tried in two ways, and a refused one falls back differently in each. "12345"
    // given to add() reads as "907381", as if no key had been given, while setKey() leaves the
    // "555555" that was there before.
    const Case cases[] = {
        {"1234567890", "1234567890"}, {"123456", "123456"},     {"12345", nullptr},
        {"12345a", nullptr},          {"12345678901", nullptr}, {"", nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Every case needs an address of its own, because add() on a known address changes nothing
        // and would show the key of the case before.
        const std::string address = "G" + std::to_string(++n);
        EXPECT_EQ(Fleet::key(Fleet::add(address, c.key)), c.reads ? c.reads : "907381");
        Fleet::setKey(address, "555555");
        Fleet::setKey(address, c.key);
        EXPECT_EQ(Fleet::key(Fleet::gateway(address)), c.reads ? c.reads : "555555");
    }
    // The key is valid but no record has the address, so nothing may be left in the secure store
    // under it.
    Fleet::setKey("unknown", "123456");
    EXPECT_FALSE(keys.texts.contains("unknown"));
}

TEST_F(FleetRecords, StoredKeysThatAreNotValidReadAsTheFactoryKey) {
    // Four kinds of stored key: too short, not all digits, a number instead of text, and a good
    // one. "0123456789" has to keep its leading zero, so a key must be handled as text and not
    // converted to a number.
    stored(R"({"gateways":[{"address":"A","key":"12345"},{"address":"B","key":"12345a"},
               {"address":"C","key":42},{"address":"D","key":"0123456789"}]})");
    EXPECT_EQ(Fleet::key(Fleet::gateway("A")), "907381");
    EXPECT_EQ(Fleet::key(Fleet::gateway("B")), "907381");
    EXPECT_EQ(Fleet::key(Fleet::gateway("C")), "907381");
    EXPECT_EQ(Fleet::key(Fleet::gateway("D")), "0123456789");
}

TEST_F(FleetRecords, KeysInAStoredDocumentMoveToTheSecureStoreAndAreNeverSavedAgain) {
    // The second key has seven digits but is a JSON number, so it is not moved. It reads as the
    // fallback and still has to vanish from the file.
    stored(R"({"gateways":[{"address":"a-1","name":"Old","key":"4711000"},
                           {"address":"b-2","name":"Odd","key":8150000}],"current":"a-1"})");
    // The record is found although the case differs, but its key is filed under the stored
    // spelling "a-1", as the next check shows.
    EXPECT_EQ(Fleet::key(Fleet::gateway("A-1")), "4711000");
    EXPECT_EQ(keys.texts.at("a-1"), "4711000"); // the address exactly as stored
    EXPECT_EQ(Fleet::key(Fleet::gateway("b-2")), "907381");
    // Gone from the file at the start that found them, before any change
    EXPECT_EQ(store.values.at("fleet").find("4711000"), std::string::npos);
    EXPECT_EQ(Fleet::name(Fleet::gateway("a-1")), "Old");

    // A rename saves the whole document again, which is where a key still held in memory would
    // come back into the file.
    Fleet::rename("a-1", "Renamed");
    const std::string& bytes = store.values.at("fleet");
    EXPECT_EQ(bytes.find("key"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("4711000"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("8150000"), std::string::npos) << bytes;
    EXPECT_EQ(Fleet::name(Fleet::gateway("a-1")), "Renamed");
}

TEST_F(FleetRecords, TheFreeNameIsTheFirstNumberNoRecordBearsIgnoringCase) {
    struct Case {
        std::initializer_list<const char*> names;
        const char* free;
    };
    // A name takes a number only when it reads "Gateway N" as a whole, ignoring case. With
    // "GATEWAY 1", "Gateway 2" and "Gateway 02" the numbers 1 and 2 are taken, so 3 is free. A
    // sign, a second space or a trailing letter does not take number 1. The 23-digit number is too
    // large for a 64-bit integer and must neither fail nor wrap round to a small one.
    const Case cases[] = {
        {{"gateway 1", "Gateway 3"}, "Gateway 2"},
        {{"Gateway 2"}, "Gateway 1"},
        {{"GATEWAY 1", "Gateway 2", "Gateway 02"}, "Gateway 3"},
        {{"Gateway 1x", "My Gateway 1"}, "Gateway 1"},
        {{"Gateway 3", "Gateway 1", "Gateway 2"}, "Gateway 4"},
        {{"Gateway +1", "Gateway -1", "Gateway  1", "Gateway 0"}, "Gateway 1"},
        {{"Gateway 1", "Gateway 99999999999999999999999"}, "Gateway 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.names.begin());
        // The loaded records and the stored bytes both go, otherwise names from the case before
        // could still hold a number.
        Fleet::reset();
        store.values.clear();
        named(c.names);
        EXPECT_EQ(Fleet::freeName(), c.free);
    }
}

// data() hands out the document itself, so records can change without any other Fleet call.
// gateway() has to notice that and must not answer from an earlier look-up.
TEST_F(FleetRecords, LookUpsFollowEveryChangeOfTheRecordsAndTheirAddresses) {
    Fleet::add(AddressA, std::nullopt);
    Fleet::add(AddressB, std::nullopt);
    ASSERT_NE(Fleet::gateway(AddressB), nullptr);

    // Changed through the document: an address, and a record put in front
    Fleet::data()["gateways"][0]["address"] = "A-2";
    EXPECT_EQ(Fleet::gateway(AddressA), nullptr);
    EXPECT_EQ(Fleet::name(Fleet::gateway("a-2")), "Gateway 1");
    // insert() needs an iterator of the very array it is called on, so this relies on both data()
    // calls giving the same document. Two records now share AddressB, and the look-up below must
    // find the first of them.
    Fleet::data()["gateways"].insert(Fleet::data()["gateways"].begin(),
                                     json{{"address", AddressB}, {"name", "Front"}});
    EXPECT_EQ(Fleet::name(Fleet::gateway(AddressB)), "Front");

    // Removed and placed
    Fleet::remove(AddressB);
    // Both records with this address are gone, not just the one in front: "A-2" is the only
    // address left.
    EXPECT_EQ(Fleet::gateway(AddressB), nullptr);
    EXPECT_EQ(Addresses(), std::vector<std::string>{"A-2"});
    Fleet::place("A-2", AddressA);
    EXPECT_EQ(Fleet::gateway("A-2"), nullptr);
    EXPECT_EQ(Fleet::name(Fleet::gateway(AddressA)), "Gateway 1");
    Fleet::setData(json{{"gateways", {{{"address", AddressB}}}}});
    EXPECT_EQ(Fleet::gateway(AddressA), nullptr);
    EXPECT_NE(Fleet::gateway(AddressB), nullptr);
}

TEST_F(FleetRecords, RemovingMovesCurrentOnlyWhenTheCurrentGatewayGoes) {
    struct Case {
        const char* current; // stored before the removal
        const char* removed;
        const char* keyGone;              // the removed record's address as stored
        std::optional<std::string> after; // stored afterwards; none when absent
    };
    // named() gives the three records the addresses A1, A2 and A3. In the first row "a1" removes
    // A1, which is current, so A2 as the first remaining record takes over.
    const Case cases[] = {
        {"A1", "a1", "A1", "A2"},     // the current one goes: the first remaining follows
        {"A2", "A1", "A1", "A2"},     // another one goes: current stays
        {"gone", "A3", "A3", "gone"}, // current names no record: it stays as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        Fleet::reset();
        named({"One", "Two", "Three"});
        // Written straight into the document because setCurrent() ignores an address that no
        // record has, which the "gone" row needs.
        Fleet::data()["current"] = c.current;
        Fleet::remove(c.removed);
        EXPECT_EQ(Addresses().size(), 2u);
        EXPECT_EQ(Fleet::gateway(c.removed), nullptr);
        // The key must be dropped under the record's own spelling: removing "a1" has to clear the
        // entry "A1".
        EXPECT_FALSE(keys.texts.contains(c.keyGone));
        const json document = saved();
        if (c.after) {
            EXPECT_EQ(document.value("current", ""), *c.after);
        } else {
            EXPECT_FALSE(document.contains("current"));
        }
    }

    // The last gateway goes: no gateway is current
    Fleet::setCurrent("A2");
    // The last row of the loop left A1 and A2, so the steps from here on depend on that row.
    Fleet::remove("A2");
    EXPECT_EQ(saved()["current"], "A1");
    Fleet::remove("A1");
    EXPECT_FALSE(saved().contains("current"));
    EXPECT_EQ(Fleet::current(), nullptr);
}

TEST_F(FleetRecords, AStoredCurrentThatNamesNoRecordFallsBackWithoutBeingWritten) {
    stored(R"({"gateways":[{"address":"A"},{"address":"B"}],"current":"Z"})");
    // The fallback to the first record exists only in the answer. The document keeps "Z", so
    // merely looking does not alter the user's choice.
    EXPECT_EQ(Str(Fleet::current(), "address"), "A");
    EXPECT_EQ(Fleet::data()["current"], "Z");

    Fleet::setCurrent("nobody");
    EXPECT_EQ(Fleet::data()["current"], "Z");
    EXPECT_EQ(store.writes, 0);

    Fleet::setCurrent("b");
    EXPECT_EQ(Str(Fleet::current(), "address"), "B");
    // The address is saved as the caller spelled it, "b", while the record says "B". Comparing
    // "current" with an address must therefore ignore case.
    EXPECT_EQ(saved()["current"], "b");
}

TEST_F(FleetRecords, RenamingTrimsAndIgnoresBlankNames) {
    Fleet::add(AddressA, std::nullopt);
    struct Case {
        std::optional<std::string> name;
        const char* stored;
    };
    // The rows build on each other: the blank and the absent name expect the "Garage" that the
    // first row left behind. U+00A0 is a no-break space and U+2028 a line separator, so trimming
    // has to cover more than the ASCII spaces.
    const Case cases[] = {
        {"  Garage\n", "Garage"},     {" \t\r\n ", "Garage"},     {std::nullopt, "Garage"},
        {"\u00A0Shed\u2028", "Shed"}, {"Gateway 1", "Gateway 1"}, // names need not be unique, nor
                                                                  // differ from a free name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.value_or("(none)"));
        Fleet::rename(AddressA, c.name);
        EXPECT_EQ(Fleet::name(Fleet::gateway(AddressA)), c.stored);
    }
    const int writes = store.writes;
    Fleet::rename(AddressB, "Elsewhere");
    EXPECT_EQ(store.writes, writes);
}

TEST_F(FleetRecords, ValuesOfTheWrongTypeReadAsTheirFallbacks) {
    stored(R"({"gateways":[7,{"address":1,"name":[],"host":{},"unplaced":"yes"},
               {"address":"B","name":"Bee"}],"current":3})");
    // The bare 7 in the list is skipped, so records[0] is the object whose members all have the
    // wrong type.
    const std::vector<json*> records = Fleet::gateways();
    ASSERT_EQ(records.size(), 2u);
    // A record without a usable name reads as "Gateway", unlike a null record, whose name is
    // empty.
    EXPECT_EQ(Fleet::name(records[0]), "Gateway");
    EXPECT_EQ(Fleet::host(records[0]), "");
    EXPECT_EQ(Fleet::current(), records[0]);
    EXPECT_EQ(Fleet::gateway(""), records[0]); // an address that is no text reads as ""

    // The number among the records is gone once the list is rewritten
    Fleet::add("C", std::nullopt);
    // Two objects and the new record make three; with the 7 still in the list there would be four.
    EXPECT_EQ(saved()["gateways"].size(), 3u);
    EXPECT_TRUE(saved()["gateways"][0].is_object());
}

TEST_F(FleetRecords, UnplacedIsTrueForTrueAndNumbersOtherThanZero) {
    struct Case {
        const char* flag;
        bool unplaced;
    };
    const Case cases[] = {{"true", true},  {"false", false}, {"1", true},    {"0", false},
                          {"-2", true},    {"0.5", true},    {"0.0", false}, {"\"yes\"", false},
                          {"null", false}, {"[1]", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // The flag is pasted in as JSON text, so each row gets its real JSON type. 0.5 has to
        // count as true, which converting it to an integer first would turn into 0.
        const json record = json::parse(std::string(R"({"unplaced":)") + c.flag + "}");
        EXPECT_EQ(Fleet::unplaced(&record), c.unplaced);
    }
}

TEST_F(FleetRecords, DamagedStoredBytesAreKeptAsideAndTheAppStartsEmpty) {
    // Two of these are valid JSON but no object, two do not parse, and the last starts with bytes
    // that are not valid UTF-8. All of them must take the same way out.
    const std::string cases[] = {"[1,2]", "not json", "\"a text\"", "{\"gateways\":[",
                                 "\xff\xfe{}"};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        Fleet::reset();
        store.values.clear();
        stored(bytes);
        EXPECT_TRUE(Fleet::gateways().empty());
        EXPECT_TRUE(Fleet::keptUnreadable());
        // This first change is what would replace the damaged bytes, so by now they must lie under
        // their own name, byte for byte.
        Fleet::add(AddressA, std::nullopt);
        EXPECT_EQ(store.values.at("fleet.unreadable"), bytes);
        EXPECT_EQ(saved()["gateways"].size(), 1u);
    }
}

TEST_F(FleetRecords, AFleetNestedDeeperThanAnyRealOneIsKeptAsideAndSavesWork) {
    // 75,000 arrays deep: read whole, it would overflow the stack on the first save.
    const std::string deep =
        R"({"gateways":[)" + std::string(75000, '[') + std::string(75000, ']') + "]}";
    // The brackets are balanced and the outermost value is an object with "gateways", so the depth
    // is what sets this text apart from a readable fleet.
    stored(deep);
    EXPECT_TRUE(Fleet::gateways().empty());
    Fleet::add(AddressA, std::nullopt);
    EXPECT_EQ(store.values.at("fleet.unreadable"), deep);
    EXPECT_EQ(saved()["gateways"].size(), 1u);
}

TEST_F(FleetRecords, AFailedSaveIsToldOnceAndTheNextChangeSavesEverything) {
    int told = 0;
    // The observer holds `told` by reference, so it must be removed before this test returns.
    const Notifications::Token token = Notifications::observe(FleetNotSaved, [&] { ++told; });
    Fleet::add(AddressA, std::nullopt);
    EXPECT_EQ(Fleet::saveFailure(), std::nullopt);

    // The disk fills up: told at once, once, while the changes stay in memory
    store.failing.insert("fleet");
    store.failsWith = KeyValueFailure::DiskFull;
    Fleet::add(AddressB, std::nullopt);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Fleet::saveFailure(), KeyValueFailure::DiskFull);
    Fleet::rename(AddressB, "Courtyard");
    // The rename fails to save as well, but it belongs to the failure already told, so the count
    // stays at 1.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Addresses(), (std::vector<std::string>{AddressA, AddressB}));
    EXPECT_EQ(saved()["gateways"].size(), 1u);

    // Room again: the next change saves both, and a later failure is told again
    store.failing.clear();
    // A save writes the whole document, so renaming AddressA also brings out AddressB and its new
    // name, which until now existed only in memory.
    Fleet::rename(AddressA, "Garage");
    EXPECT_EQ(Fleet::saveFailure(), std::nullopt);
    EXPECT_EQ(saved()["gateways"].size(), 2u);
    EXPECT_EQ(saved()["gateways"][1]["name"], "Courtyard");
    store.failing.insert("fleet");
    // The save that worked in between ended the first failure, so this one counts as new and is
    // told again.
    store.failsWith = KeyValueFailure::CannotWrite;
    Fleet::remove(AddressA);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(Fleet::saveFailure(), KeyValueFailure::CannotWrite);
    Notifications::remove(token);
}

TEST_F(FleetRecords, DamagedBytesThatCannotBeKeptAsideAreNeverOverwritten) {
    stored("{damaged");
    // Only the copy set aside fails here; "fleet" itself could be written. The store must still
    // hold back, because writing would destroy the one copy of the damaged bytes.
    store.failing.insert("fleet.unreadable");
    Fleet::add(AddressA, std::nullopt);
    EXPECT_NE(Fleet::gateway(AddressA), nullptr); // the store still works for this run
    EXPECT_EQ(store.values.at("fleet"), "{damaged");
    EXPECT_EQ(Fleet::saveFailure(), KeyValueFailure::CannotWrite); // and says it cannot save
}

TEST_F(FleetRecords, SetDataReplacesTheDocumentWithoutSaving) {
    Fleet::setData(json{{"gateways", {{{"address", "X"}}}}});
    EXPECT_EQ(Addresses(), std::vector<std::string>{"X"});
    EXPECT_EQ(store.writes, 0);
    Fleet::save();
    EXPECT_EQ(saved()["gateways"][0]["address"], "X");
    // An array is no fleet document, so it reads as one without gateways.
    Fleet::setData(json::array());
    EXPECT_TRUE(Fleet::gateways().empty());
}
