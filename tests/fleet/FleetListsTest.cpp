/*
 * Checks the lists kept within one gateway record: vehicles with their host and kinds, schedule,
 * details and photos. Each test begins with a fresh store holding a single gateway, makes changes
 * by address and reads them back through the record. Some tests write odd values straight into the
 * record's JSON, to see what reading makes of documents in another shape. The store's count of
 * writes shows whether a change was saved.
 */
#include "FleetFixture.h"

#include <functional>

using nlohmann::json;
using Pairs = Fleet::Pairs;
using Texts = std::vector<std::string>;

namespace {

constexpr const char* Address = "G";

// Looked up afresh at each use, so that no test keeps a pointer into the document across a change.
json* Record() {
    return Fleet::gateway(Address);
}

} // namespace

class FleetLists : public FleetFixture {
protected:
    // The base class has already reset the fleet, so this gateway is the only one. It is given no
    // key of its own.
    FleetLists() { Fleet::add(Address, std::nullopt); }
};

TEST_F(FleetLists, VehiclesComeInStoredOrderWithTheHostFirst) {
    Fleet::setVehicles(Address, {{"A", "1"}, {"B", "2"}, {"C", ""}});
    EXPECT_EQ(Fleet::vehicles(Record()), (Pairs{{"A", "1"}, {"B", "2"}, {"C", ""}}));
    Fleet::setHost(Address, "B");
    // The host moves to the front and the others keep their order. This happens on reading only:
    // once the host matches no vehicle, the stored order A, B, C is back.
    EXPECT_EQ(Fleet::vehicles(Record()), (Pairs{{"B", "2"}, {"A", "1"}, {"C", ""}}));
    Fleet::setHost(Address, "b"); // exact names only
    EXPECT_EQ(Fleet::vehicles(Record()), (Pairs{{"A", "1"}, {"B", "2"}, {"C", ""}}));
    EXPECT_TRUE(Fleet::vehicles(nullptr).empty());
}

TEST_F(FleetLists, SetVehiclesReplacesTheListAndLeavesHostAndKindsAlone) {
    // Host and kind are accepted for a name that is not among the vehicles yet, and below they
    // outlast its removal from the list.
    Fleet::setHost(Address, "Gone");
    Fleet::setKind(Address, "Gone", FleetScooter);
    Fleet::setVehicles(Address, {{"Gone", ""}});
    // The third entry has an address but no name and is left out.
    Fleet::setVehicles(Address, {{"X", "11:22"}, {"Y", ""}, {"", "33:44"}});
    EXPECT_EQ((*Record())["vehicles"],
              json::parse(R"([{"name":"X","address":"11:22"},{"name":"Y","address":""}])"));
    EXPECT_EQ(Fleet::host(Record()), "Gone");
    EXPECT_EQ(Fleet::kind(Record(), "Gone"), FleetScooter);
}

TEST_F(FleetLists, VehicleNamesThatCouldEndAGatewayCommandAreRefused) {
    // The NUL needs the explicit length of 5, as a plain literal would end after "nul". "\xC2\x85"
    // is the UTF-8 form of the single control character U+0085.
    const std::string unsafe[] = {"bike\nunlock",           "bike\r",  "tab\there",
                                  std::string("nul\0x", 5), "del\x7f", "c1\xC2\x85",
                                  "line\u2028sep"};
    for (const std::string& name : unsafe) {
        SCOPED_TRACE(name);
        Fleet::setVehicles(Address, {{"Safe", ""}, {name, "1"}});
        // Only the refused entry is missing; the rest of the list is taken.
        EXPECT_EQ(Fleet::vehicles(Record()), (Pairs{{"Safe", ""}}));
        Fleet::setHost(Address, "Safe");
        Fleet::setHost(Address, name);
        // A refused host leaves the earlier one in place instead of clearing it.
        EXPECT_EQ(Fleet::host(Record()), "Safe");
    }
    // The check must look at characters, not bytes: Ü is C3 9C in UTF-8, and 9C alone would fall
    // into the range of control characters.
    Fleet::setHost(Address, "Scooter Ünï 2"); // non-ASCII letters are fine
    EXPECT_EQ(Fleet::host(Record()), "Scooter Ünï 2");
    Fleet::setHost(Address, std::nullopt);
    EXPECT_EQ(Fleet::host(Record()), "");
}

TEST_F(FleetLists, RegisteredAndIsHostCompareNamesExactly) {
    Fleet::setVehicles(Address, {{"Ninebot Max", ""}});
    Fleet::setHost(Address, "Ninebot Max");
    EXPECT_TRUE(Fleet::registered(Record(), "Ninebot Max"));
    EXPECT_FALSE(Fleet::registered(Record(), "ninebot max"));
    EXPECT_FALSE(Fleet::registered(Record(), std::nullopt));
    EXPECT_FALSE(Fleet::registered(nullptr, "Ninebot Max"));
    EXPECT_TRUE(Fleet::isHost(Record(), "Ninebot Max"));
    EXPECT_FALSE(Fleet::isHost(Record(), "NINEBOT MAX"));
    Fleet::setHost(Address, "");
    // An empty host means that there is none, so an empty name does not match it.
    EXPECT_FALSE(Fleet::isHost(Record(), ""));
    EXPECT_FALSE(Fleet::isHost(Record(), std::nullopt));
}

TEST_F(FleetLists, KindsAreStoredOrGuessedFromTheName) {
    (*Record())["kinds"] = {{"Stored", "scooter"}, {"Capital", "Scooter"}, {"Odd", 1}};
    struct Case {
        std::optional<std::string> vehicle;
        const char* kind;
    };
    // A stored kind is looked at first and counts as a scooter only when it is exactly that text,
    // so the capitalised one and the number give a bike. Without a stored kind the name decides,
    // whatever its case; the name cut one letter short, an empty one and none at all are bikes.
    const Case cases[] = {
        {"NineBot G30", "scooter"}, {"m0RoBoT x", "scooter"}, {"moRobot", "bike"}, // letter o
        {"Stored", "scooter"},      {"Capital", "bike"},      {"Odd", "bike"},
        {"ninebo", "bike"},         {std::nullopt, "bike"},   {"", "bike"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle.value_or("(none)"));
        EXPECT_EQ(Fleet::kind(Record(), c.vehicle), c.kind);
    }
    // The guess needs no record.
    EXPECT_EQ(Fleet::kind(nullptr, "ninebot"), "scooter");

    Fleet::setKind(Address, "Ninebot", "Scooter"); // only "scooter" exactly is a scooter
    // The name alone would give a scooter, so this shows that a stored kind wins over the guess.
    EXPECT_EQ(Fleet::kind(Record(), "Ninebot"), "bike");
    Fleet::setKind(Address, "Plain", FleetScooter);
    EXPECT_EQ(Fleet::kind(Record(), "Plain"), "scooter");
    (*Record())["kinds"] = "broken";
    Fleet::setKind(Address, "Plain", FleetScooter);
    // A value of the wrong type is replaced by a fresh object holding only the new entry.
    EXPECT_EQ((*Record())["kinds"], json({{"Plain", "scooter"}}));
}

TEST_F(FleetLists, TheScheduleHoldsValidWindowsOnceInOrder) {
    // One text without the dash, two windows in the wrong order and one of them twice: what
    // remains is sorted, valid and without duplicates.
    Fleet::setSchedule(Address, {"3060008000", "20800-21000", "12200-20600", "20800-21000"});
    EXPECT_EQ(Fleet::schedule(Record()), (Texts{"12200-20600", "20800-21000"}));
    EXPECT_EQ((*Record())["schedule"], json({"12200-20600", "20800-21000"}));

    Fleet::addWindow(Address, "20800-21000");
    // It has the right form but values out of range, so the form alone is not enough.
    Fleet::addWindow(Address, "99999-99999");
    Fleet::addWindow(Address, std::nullopt);
    EXPECT_EQ(Fleet::schedule(Record()), (Texts{"12200-20600", "20800-21000"}));
    Fleet::addWindow(Address, "11000-11100");
    // The new window takes its sorted place in front, not the end of the list.
    EXPECT_EQ(Fleet::schedule(Record()), (Texts{"11000-11100", "12200-20600", "20800-21000"}));

    const int writes = store.writes;
    Fleet::removeWindow(Address, "70000-70100");
    EXPECT_EQ(store.writes, writes + 1); // saved even when nothing was removed
    Fleet::removeWindow(Address, "12200-20600");
    EXPECT_EQ(Fleet::schedule(Record()), (Texts{"11000-11100", "20800-21000"}));

    (*Record())["schedule"] = {"20800-21000", 5, "junk"};
    // Reading skips the number and the invalid text without failing on them.
    EXPECT_EQ(Fleet::schedule(Record()), Texts{"20800-21000"});
}

TEST_F(FleetLists, DetailsKeepTheirPlaceAndSpellingAndGoWhenBlank) {
    Fleet::setDetail(Address, "Colour", "Red");
    // Label and value are both trimmed before they are stored, as the first case shows.
    Fleet::setDetail(Address, " Serial number ", " 12 ");
    struct Case {
        const char* label;
        const char* value;
        Pairs after;
    };
    // Each case builds on the one before, so their order matters. A label is found whatever its
    // case and keeps its first spelling and place, a new one goes to the end, and a blank value
    // removes it. A blank value for an absent label and a blank label change nothing.
    const Case cases[] = {
        {"colour", "Blue", {{"Colour", "Blue"}, {"Serial number", "12"}}},
        {"Bought", "2021", {{"Colour", "Blue"}, {"Serial number", "12"}, {"Bought", "2021"}}},
        {"SERIAL NUMBER", "  ", {{"Colour", "Blue"}, {"Bought", "2021"}}},
        {"Insurance", "", {{"Colour", "Blue"}, {"Bought", "2021"}}},
        {"   ", "x", {{"Colour", "Blue"}, {"Bought", "2021"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Fleet::setDetail(Address, c.label, c.value);
        EXPECT_EQ(Fleet::details(Record()), c.after);
    }
    EXPECT_EQ(Fleet::detail(Record(), "BOUGHT"), "2021");
    EXPECT_EQ(Fleet::detail(Record(), "Key number"), "");
    EXPECT_EQ(Fleet::detail(Record(), std::nullopt), "");
}

TEST_F(FleetLists, StoredDetailsOfOtherShapesAreReadOrSkipped) {
    (*Record())["details"] = json::parse(
        R"([["Key number",42],["Weight",12.5,"kg"],["Short"],[1,"x"],"flat",["Colour","Red"],
            ["colour","Blue"],["Bought",null]])");
    // An entry counts when its label is text and its value is text or a number, which is turned
    // into text: 12.5 becomes "12.5". A third element is ignored. The entry without a value, the
    // numeric label, the bare text and the null are skipped.
    const Pairs expected = {
        {"Key number", "42"}, {"Weight", "12.5"}, {"Colour", "Red"}, {"colour", "Blue"}};
    EXPECT_EQ(Fleet::details(Record()), expected);

    // Every detail with the label takes the value; skipped entries are gone after a change
    Fleet::setDetail(Address, "COLOUR", "Green");
    // The list is rewritten as it was read, so the numbers are now texts and the "kg" is gone too.
    EXPECT_EQ((*Record())["details"],
              json::parse(R"([["Key number","42"],["Weight","12.5"],["Colour","Green"],
                              ["colour","Green"]])"));
}

TEST_F(FleetLists, PhotosKeepTheOrderTheyWereAddedIn) {
    // The same file may be added twice and is kept twice; the empty name is ignored.
    for (const char* file : {"p1.jpg", "p2.jpg", "p1.jpg", ""})
        Fleet::addPhoto(Address, file);
    Fleet::addPhoto(Address, std::nullopt);
    EXPECT_EQ(Fleet::photos(Record()), (Texts{"p1.jpg", "p2.jpg", "p1.jpg"}));
    Fleet::removePhoto(Address, "p1.jpg");
    // Removing takes out every entry with that name, here the first and the third.
    EXPECT_EQ(Fleet::photos(Record()), Texts{"p2.jpg"});
    (*Record())["photos"] = {"p3.jpg", 3, nullptr};
    EXPECT_EQ(Fleet::photos(Record()), Texts{"p3.jpg"});
}

TEST_F(FleetLists, ChangesToAnUnknownGatewayDoNothingAndDoNotSave) {
    const std::function<void()> changes[] = {
        [] {
            Fleet::setVehicles("nobody", {{"X", ""}});
        },
        [] { Fleet::setHost("nobody", "X"); },
        [] { Fleet::setKind("nobody", "X", FleetBike); },
        [] { Fleet::setSchedule("nobody", {"11000-11100"}); },
        [] { Fleet::addWindow("nobody", "11000-11100"); },
        [] { Fleet::removeWindow("nobody", "11000-11100"); },
        [] { Fleet::setDetail("nobody", "Colour", "Red"); },
        [] { Fleet::addPhoto("nobody", "p1.jpg"); },
        [] { Fleet::removePhoto("nobody", "p1.jpg"); },
    };
    // A copy, not a reference, or the comparison below would compare the document with itself.
    const json before = Fleet::data();
    const int writes = store.writes;
    for (const auto& change : changes)
        change();
    EXPECT_EQ(Fleet::data(), before);
    // Contrast this with a known gateway, where removing an absent window does save.
    EXPECT_EQ(store.writes, writes);
}

TEST_F(FleetLists, EveryChangeIsSavedWhole) {
    Fleet::setVehicles(Address, {{"X", ""}});
    Fleet::setHost(Address, "X");
    Fleet::setSchedule(Address, {"11000-11100"});
    Fleet::setDetail(Address, "Colour", "Red");
    Fleet::addPhoto(Address, "p1.jpg");
    // The stored text is parsed again and must equal the document in memory, so the last save has
    // carried all five changes and not just its own.
    EXPECT_EQ(saved(), Fleet::data());
    EXPECT_EQ(Fleet::labels().size(), 9u);
    EXPECT_EQ(Fleet::labels().front(), "Make and model");
    EXPECT_EQ(Fleet::labels().back(), "Insurance");
}
