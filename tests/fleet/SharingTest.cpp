/*
 * Checks how a gateway travels from one phone to another as a share code. share() packs a record
 * into "KS1:" followed by compact JSON, shared() parses and normalises such a text, take() stores
 * the payload as a new or updated gateway, and place() later swaps the address from the code for
 * the one the gateway is found under. The "mac" member ties these together: it survives placing,
 * goes into new codes and lets take() recognise a gateway whose address has changed.
 */
#include "FleetFixture.h"

using nlohmann::json;
using Pairs = Fleet::Pairs;

namespace {

// Written in upper case, the form shared() normalises to, so results can be compared with these
// directly.
constexpr const char* Uuid = "1B4E28BA-2FA1-11D2-883F-0016D3CCA427";
constexpr const char* Mac = "AA:BB:CC:DD:EE:0F";
constexpr const char* Nearby = "6FA459EA-EE8A-3CA4-894E-DB77E160355E";

// The pointer leads into the live document. Adding or removing a gateway can move the records in
// their array, so look the record up again after such a change.
json* Record(const std::string& address) {
    return Fleet::gateway(address);
}

// The payload of a share code: its JSON text after the prefix.
json Payload(const std::string& code) {
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns json. The 4 below is the length of the prefix.
    EXPECT_TRUE(code.starts_with("KS1:"));
    return json::parse(code.substr(4));
}

// Applies no limit and no check, so tests can build codes that share() would not produce and
// measure how long they are.
std::string Code(const json& payload) {
    return "KS1:" + payload.dump();
}

} // namespace

using FleetSharing = FleetFixture;

TEST_F(FleetSharing, ACodeCarriesAddressNameKeyHostKindAndDetails) {
    Fleet::add(Uuid, "4711000");
    Fleet::rename(Uuid, "Garage");
    Fleet::setHost(Uuid, "Ninebot G30");
    Fleet::setDetail(Uuid, "Colour", "Red");
    const std::optional<std::string> code = Fleet::share(Record(Uuid));
    ASSERT_TRUE(code);
    // No call above sets a kind, yet the payload has "t":"scooter" beside the host. Objects are
    // compared without regard to the order of their members.
    EXPECT_EQ(Payload(*code), json::parse(R"({"a":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427",
        "n":"Garage","k":"4711000","h":"Ninebot G30","t":"scooter","d":[["Colour","Red"]]})"));
    EXPECT_EQ(*code, "KS1:" + Payload(*code).dump()); // compact

    // Without host and details the payload has neither "h", "t" nor "d"
    Fleet::add(Mac, std::nullopt);
    // A key that was never set is written out as the fallback, so the receiver gets a key in every
    // case. The name is "Gateway 1" because the first gateway was renamed and its number is free
    // again.
    EXPECT_EQ(Payload(*Fleet::share(Record(Mac))),
              json({{"a", Mac}, {"n", "Gateway 1"}, {"k", "907381"}}));
    EXPECT_EQ(Fleet::share(nullptr), std::nullopt);
}

// One detail such as ["Label 0","aaa…"] with 40 letters takes 54 characters. Ten of them with nine
// commas make 549, which is over the limit of 500 before anything else is counted.
TEST_F(FleetSharing, DetailsAreDroppedFromTheEndUntilTheCodeFits) {
    Fleet::add(Uuid, std::nullopt);
    Fleet::setHost(Uuid, "Bike");
    for (int i = 0; i < 10; ++i)
        Fleet::setDetail(Uuid, "Label " + std::to_string(i), std::string(40, 'a' + i));
    // The shared payload may already be cut, so its "d" is rebuilt from the record to get the full
    // list for comparison.
    json full = Payload(*Fleet::share(Record(Uuid)));
    full["d"] = json::array();
    for (const auto& [label, value] : Fleet::details(Record(Uuid)))
        full["d"].push_back({label, value});
    // Makes sure the uncut code really is too long; otherwise the checks below would prove
    // nothing.
    ASSERT_GT(Code(full).size(), 600u);

    const std::string code = *Fleet::share(Record(Uuid));
    EXPECT_LE(code.size(), 500u);
    const std::optional<json> payload = Fleet::shared(code);
    ASSERT_TRUE(payload);
    const json& details = (*payload)["d"];
    ASSERT_GT(details.size(), 0u);
    ASSERT_LT(details.size(), 10u);
    // The details kept must be the first ones in their order, which shows that the cut is made at
    // the end.
    for (std::size_t i = 0; i < details.size(); ++i)
        EXPECT_EQ(details[i][0], full["d"][i][0]);
    // One more detail would not have fitted
    json longer = *payload;
    // details.size() is the index of the first detail that was dropped. Adding it back must pass
    // the limit, so share() may not cut more than it has to.
    longer["d"].push_back(full["d"][details.size()]);
    EXPECT_GT(Code(longer).size(), 500u);
}

TEST_F(FleetSharing, ACodeTooLongWithoutDetailsComesWithoutThem) {
    Fleet::add(Uuid, std::nullopt);
    // The name alone is longer than 500, so dropping details cannot make the code fit. share()
    // still returns a code, over the limit and without "d", and does not shorten the name.
    Fleet::rename(Uuid, std::string(600, 'n'));
    Fleet::setDetail(Uuid, "Colour", "Red");
    const std::string code = *Fleet::share(Record(Uuid));
    EXPECT_GT(code.size(), 500u);
    EXPECT_FALSE(Payload(code).contains("d"));
}

TEST_F(FleetSharing, SharedAcceptsOnlyAddressesOfTheTwoFormsAndValidKeys) {
    struct Case {
        std::string text;
        const char* address; // normalised, or none when refused
    };
    // Case and surrounding space in the address are forgiven, its shape is not: "1B4E28BA2-FA1-…"
    // has the right length but its first hyphen is one place late. A key must be text, so the
    // number 123456 is refused. The prefix is case-sensitive, and text after the closing brace
    // spoils the code.
    const Case cases[] = {
        {R"(KS1:{"a":"aa:bb:cc:dd:ee:0f","k":"123456"})", "AA:BB:CC:DD:EE:0F"},
        {R"(KS1:{"a":" 1b4e28ba-2fa1-11d2-883f-0016d3cca427\n","k":"123456"})", Uuid},
        {R"(KS1:{"a":"1B4E28BA2-FA1-11D2-883F-0016D3CCA427","k":"123456"})", nullptr},
        {R"(KS1:{"a":"AA-BB-CC-DD-EE-0F","k":"123456"})", nullptr},
        {R"(KS1:{"a":"AA:BB:CC:DD:EE:0G","k":"123456"})", nullptr},
        {R"(KS1:{"a":"AA:BB:CC:DD:EE:0F","k":"12345"})", nullptr},
        {R"(KS1:{"a":"AA:BB:CC:DD:EE:0F","k":123456})", nullptr},
        {R"(KS1:{"a":"AA:BB:CC:DD:EE:0F"})", nullptr},
        {R"(ks1:{"a":"AA:BB:CC:DD:EE:0F","k":"123456"})", nullptr},
        {R"(KS1:["AA:BB:CC:DD:EE:0F","123456"])", nullptr},
        {R"(KS1:{"a":"AA:BB:CC:DD:EE:0F","k":"123456"} x)", nullptr},
        {"KS1:", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<json> payload = Fleet::shared(c.text);
        // ASSERT leaves the test on a mismatch, so c.address is not null where it is compared
        // below.
        ASSERT_EQ(payload.has_value(), c.address != nullptr);
        if (payload) {
            EXPECT_EQ((*payload)["a"], c.address);
        }
    }
    EXPECT_EQ(Fleet::shared(std::nullopt), std::nullopt);

    // Everything else passes through as it came
    const json payload = *Fleet::shared(R"(KS1:{"a":"aa:bb:cc:dd:ee:0f","k":"123456","x":[1]})");
    // The unknown member "x" survives, and the address is the one thing that changed.
    EXPECT_EQ(payload, json::parse(R"({"a":"AA:BB:CC:DD:EE:0F","k":"123456","x":[1]})"));
}

TEST_F(FleetSharing, TakingANewCodeAddsAnUnplacedGatewayInOneSave) {
    // The details are spelled with json::array because nlohmann::json turns a braced list of pairs
    // that each start with a string into an object.
    const json payload = {
        {"a", Mac},
        {"n", " Garage "},
        {"k", "4711000"},
        {"h", "Ninebot G30"},
        {"d", json::array({json::array({"Colour", "Red"}), json::array({"Bought", 2021})})}};
    const int writes = store.writes;
    EXPECT_EQ(Fleet::take(payload), Mac);
    // take() sets name, key, host, kind and details, yet all of it must arrive in a single write,
    // so no half-taken gateway is ever saved.
    EXPECT_EQ(store.writes, writes + 1);
    const json* record = Record(Mac);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(Fleet::unplaced(record));
    EXPECT_EQ((*record)["mac"], Mac);
    EXPECT_EQ(Fleet::name(record), "Garage");
    EXPECT_EQ(Fleet::key(record), "4711000");
    EXPECT_EQ(Fleet::host(record), "Ninebot G30");
    EXPECT_EQ(Fleet::kind(record, "Ninebot G30"), "scooter"); // guessed, then stored
    EXPECT_EQ((*record)["kinds"]["Ninebot G30"], "scooter");
    EXPECT_EQ(Fleet::vehicles(record), (Pairs{{"Ninebot G30", ""}}));
    // The number 2021 from the payload is stored as the text "2021".
    EXPECT_EQ(Fleet::details(record), (Pairs{{"Colour", "Red"}, {"Bought", "2021"}}));
    EXPECT_EQ(Fleet::current(), record);
    EXPECT_EQ(saved(), Fleet::data());
    EXPECT_EQ(Fleet::unplacedGateways(), std::vector<json*>{Fleet::gateway(Mac)});
}

TEST_F(FleetSharing, ATakenGatewayKeepsItsFreeNameWhenTheCodesNameIsTaken) {
    Fleet::add(Uuid, std::nullopt);
    Fleet::rename(Uuid, "Garage");
    // "GARAGE" equals the existing "Garage" when case is ignored, so the new gateway keeps the
    // free name it would get from add().
    Fleet::take({{"a", Mac}, {"n", "GARAGE"}, {"k", "123456"}});
    EXPECT_EQ(Fleet::name(Record(Mac)), "Gateway 1");
    EXPECT_EQ(Str(Fleet::current(), "address"), Uuid); // the current gateway stays
}

TEST_F(FleetSharing, ACodeForAKnownGatewayUpdatesItInPlace) {
    Fleet::add(Nearby, "111111");
    Fleet::rename(Nearby, "Mine");
    // The record's address is Nearby, so the code for Mac can find it only through "mac", and must
    // do so in spite of the lower case.
    Fleet::data()["gateways"][0]["mac"] = "aa:bb:cc:dd:ee:0f";
    Fleet::setHost(Nearby, "Old");
    Fleet::setKind(Nearby, "Bike 2", FleetScooter);
    Fleet::setVehicles(Nearby, {{"Bike 2", "9"}});
    Fleet::setDetail(Nearby, "Colour", "Red");
    Fleet::setDetail(Nearby, "Bought", "2020");

    // The fourth detail starts with a number, which keeps nlohmann::json from reading the list as
    // an object. That entry and the one with a single element are malformed and must be skipped
    // without spoiling the others.
    const json payload = {
        {"a", Mac},
        {"n", "Theirs"},
        {"k", "222222"},
        {"h", "Bike 2"},
        {"d", {{"colour", "Blue"}, {"Bought", " "}, {"New", "x"}, {1, "y"}, {"Short"}}}};
    // The result is the address the record has here, not the one in the code, so the caller can go
    // on to look it up.
    EXPECT_EQ(Fleet::take(payload), Nearby);
    ASSERT_EQ(Fleet::gateways().size(), 1u);
    const json* record = Record(Nearby);
    EXPECT_EQ(Fleet::name(record), "Mine");
    EXPECT_EQ(Fleet::key(record), "222222");
    EXPECT_FALSE(Fleet::unplaced(record));
    EXPECT_EQ(Fleet::host(record), "Bike 2");
    EXPECT_EQ(Fleet::kind(record, "Bike 2"), "scooter"); // this phone's stored kind
    // The host is already among the vehicles, so its entry keeps the "9" and is not added a second
    // time.
    EXPECT_EQ(Fleet::vehicles(record), (Pairs{{"Bike 2", "9"}}));
    // "colour" updates the existing "Colour" and leaves its label as it was, the blank "Bought"
    // removes that detail, and "New" is appended.
    EXPECT_EQ(Fleet::details(record), (Pairs{{"Colour", "Blue"}, {"New", "x"}}));

    // A code's own kind wins; a host that is no text, or blank, leaves host and vehicles alone
    Fleet::take({{"a", Nearby}, {"k", "333333"}, {"h", "Bike 2"}, {"t", "bike"}});
    EXPECT_EQ(Fleet::kind(Record(Nearby), "Bike 2"), "bike");
    Fleet::take({{"a", Nearby}, {"k", "333333"}, {"h", 7}});
    Fleet::take({{"a", Nearby}, {"k", "333333"}, {"h", "  "}});
    EXPECT_EQ(Fleet::host(Record(Nearby)), "Bike 2");
}

TEST_F(FleetSharing, AHostThatCouldSmuggleACommandIsIgnored) {
    // A line break inside the host makes it unusable. The kind "bike" is valid but describes that
    // host, so it is dropped along with it, while the gateway itself is still added.
    const json payload = {{"a", Mac}, {"k", "123456"}, {"h", "Bike\n123456:unlock"}, {"t", "bike"}};
    EXPECT_EQ(Fleet::take(payload), Mac);
    EXPECT_EQ(Fleet::host(Record(Mac)), "");
    EXPECT_TRUE(Fleet::vehicles(Record(Mac)).empty());
    EXPECT_EQ((*Record(Mac))["kinds"], json::object());
}

TEST_F(FleetSharing, APayloadWithoutAddressOrValidKeyChangesNothing) {
    const json payloads[] = {
        json::object(),
        {{"a", Mac}},
        {{"a", Mac}, {"k", "12345"}},
        {{"k", "123456"}},
        {{"a", 5}, {"k", "123456"}},
        {{"a", ""}, {"k", "123456"}},
        json::array({Mac, "123456"}),
    };
    for (const json& payload : payloads) {
        SCOPED_TRACE(payload.dump());
        // The payload must be judged before anything is touched: no record may appear and no write
        // may happen.
        EXPECT_EQ(Fleet::take(payload), std::nullopt);
    }
    EXPECT_TRUE(Fleet::gateways().empty());
    EXPECT_EQ(store.writes, 0);
}

TEST_F(FleetSharing, PlacingGivesTheFoundAddressAndKeepsKeyAndMac) {
    Fleet::take({{"a", Mac}, {"k", "4711000"}});
    Fleet::place(Mac, Nearby);
    const json* record = Record(Nearby);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Record(Mac), nullptr);
    EXPECT_FALSE(Fleet::unplaced(record));
    EXPECT_FALSE(record->contains("unplaced"));
    EXPECT_EQ((*record)["mac"], Mac);
    EXPECT_EQ(Fleet::key(record), "4711000");
    // The key has moved with the address, so no entry stays behind under the old one.
    EXPECT_FALSE(keys.texts.contains(Mac));
    EXPECT_EQ(saved()["current"], Nearby); // it was current, so the found address is
    EXPECT_TRUE(Fleet::unplacedGateways().empty());

    // Its codes carry the "mac", so a code from any phone finds it again
    EXPECT_EQ(Payload(*Fleet::share(record))["a"], Mac);
    // The full round trip: the code carries Mac, take() matches it with "mac" and answers with
    // Nearby, and no second record appears.
    EXPECT_EQ(Fleet::take(*Fleet::shared(*Fleet::share(record))), Nearby);
    EXPECT_EQ(Fleet::gateways().size(), 1u);
}

TEST_F(FleetSharing, PlacingNeverMergesWithAKnownGatewayNorMovesCurrentElsewhere) {
    Fleet::add(Nearby, std::nullopt);
    Fleet::take({{"a", Mac}, {"k", "4711000"}});
    // A copy of the document, so the three calls below can be shown to leave every record and
    // "current" as they were.
    const json before = Fleet::data();
    // This is Nearby in lower case, an address another record already has, so the gateway stays
    // unplaced.
    Fleet::place(Mac, "6fa459ea-ee8a-3ca4-894e-db77e160355e");
    Fleet::place(Mac, std::nullopt);
    Fleet::place("nobody", "11:22:33:44:55:66");
    EXPECT_EQ(Fleet::data(), before);

    // Placing a gateway that is not current leaves current alone; a record without "mac"
    // keeps its old address as one
    Fleet::data()["gateways"][1].erase("mac");
    // The record at index 1 is the taken one, since Nearby was added first. With its "mac" erased,
    // place() has to fill that member from the address it replaces.
    Fleet::place(Mac, "11:22:33:44:55:66");
    EXPECT_EQ(saved()["current"], Nearby);
    EXPECT_EQ((*Record("11:22:33:44:55:66"))["mac"], Mac);
}

// shared() lets through what take() would store, judged the same way: trimmed first.
TEST_F(FleetSharing, AHostIsJudgedTrimmedAsTakingJudgesIt) {
    // Trimming comes before the check for line breaks. "Bike 123456:unlock\r\n" loses its ending
    // and is kept, while the break in the middle of "Bike\n123456:unlock" remains and the host is
    // refused.
    const struct {
        const char* host;
        const char* kept;
    } cases[] = {
        {"  m0robot X2 \r\n", "m0robot X2"},
        {"\tCargo 7", "Cargo 7"},
        {"Bike\n123456:unlock", ""},
        {"Bike 123456:unlock\r\n", "Bike 123456:unlock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        const json given = {{"a", Mac}, {"k", "123456"}, {"h", c.host}, {"t", "scooter"}};
        const std::optional<json> payload = Fleet::shared(Code(given));
        ASSERT_TRUE(payload);
        EXPECT_EQ(payload->value("h", ""), c.kept);
        // An empty `kept` means the host was refused, and then "t" must be gone from the payload
        // too.
        EXPECT_EQ(payload->value("t", ""), *c.kept ? "scooter" : "");
    }
}

// A blank detail in a code removes that detail, as take() does with it, also through shared().
TEST_F(FleetSharing, ACodesBlankDetailRemovesThatDetail) {
    Fleet::add(Mac, "111111");
    Fleet::setDetail(Mac, "Colour", "Red");
    Fleet::setDetail(Mac, "Bought", "2020");
    const json given = {
        {"a", Mac},
        {"k", "222222"},
        {"d", json::array({json::array({"bought", "  "}), json::array({"Colour", "Blue"})})}};
    const std::optional<json> payload = Fleet::shared(Code(given));
    ASSERT_TRUE(payload);
    // shared() trims the value to "" but leaves the entry in the list. If it dropped blank
    // details, take() would not learn that "Bought" is to be removed.
    EXPECT_EQ((*payload)["d"],
              json::array({json::array({"bought", ""}), json::array({"Colour", "Blue"})}));
    EXPECT_EQ(Fleet::take(*payload), Mac);
    EXPECT_EQ(Fleet::details(Record(Mac)), (Pairs{{"Colour", "Blue"}}));
}
