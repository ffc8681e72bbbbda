#include "protocol/Protocol.h"

#include <cstring>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Names = std::vector<std::string>;
using Devices = std::vector<std::pair<std::string, std::string>>;

TEST(ProtocolValidKey, AcceptsSixToTenAsciiDigits) {
    struct Case {
        std::string key;
        bool valid;
    };
    const Case cases[] = {
        {"907381", true},
        {"000000", true},
        {"0123456789", true},
        {"12345", false},
        {"12345678901", false},
        {"123 456", false},
        {"12345a", false},
        {"+12345", false},
        {"", false},
        {"１２３４５６", false}, // full-width digits
        {"١٢٣٤٥٦", false},       // Arabic-Indic digits
        {std::string("123456\0", 7), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ProtocolValidKey(c.key), c.valid);
    }
}

TEST(ProtocolValidKey, ChecksStoredValuesThatMayBeAbsentOrNoText) {
    const nlohmann::json text = "1234567";
    const nlohmann::json number = 1234567;
    const nlohmann::json null;
    const nlohmann::json list = nlohmann::json::array({"123456"});
    EXPECT_TRUE(ProtocolValidKey(&text));
    EXPECT_FALSE(ProtocolValidKey(&number));
    EXPECT_FALSE(ProtocolValidKey(&null));
    EXPECT_FALSE(ProtocolValidKey(&list));
    EXPECT_FALSE(ProtocolValidKey(static_cast<const nlohmann::json*>(nullptr)));
}

TEST(ProtocolDefaultKey, IsAValidKey) {
    EXPECT_TRUE(ProtocolValidKey(ProtocolDefaultKey));
}

TEST(ProtocolPayload, IsKeyColonCommandWithNothingAround) {
    EXPECT_EQ(ProtocolPayload("1234567", "lock"), "1234567:lock");
    EXPECT_EQ(ProtocolPayload("907381", "set_key 907381"), "907381:set_key 907381");
    EXPECT_EQ(ProtocolPayload("", ""), ":");
}

TEST(ProtocolSafeCommand, RefusesLineBreaksAndOtherControls) {
    EXPECT_TRUE(ProtocolSafeCommand("connect Ninebot Max G30 #4"));
    EXPECT_TRUE(ProtocolSafeCommand("connect Fahrrad Müller"));
    EXPECT_TRUE(ProtocolSafeCommand(""));
    for (const char* bad : {"connect a\nunlock", "connect a\r", "a\tb", "a\x7f", "a\u0085b",
                            "a\u2028b", "a\u2029b"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ProtocolSafeCommand(bad));
    }
    EXPECT_FALSE(ProtocolSafeCommand(std::string("a\0b", 3)));
}

TEST(ProtocolParse, ANewMessageHasTheInitialValues) {
    const ProtocolMessage message = ProtocolParse("");
    EXPECT_EQ(message, ProtocolMessage{});
    EXPECT_EQ(message.kind, ProtocolOther);
    EXPECT_EQ(ProtocolParse("  hello \n").text, "  hello \n"); // kept untrimmed
}

TEST(ProtocolParse, RecognisesEveryAnswerKind) {
    struct Case {
        const char* text;
        ProtocolKind kind;
    };
    const Case cases[] = {
        {"API Key Updated Successfully", ProtocolKeyAccepted},
        {"ERROR: Invalid API key", ProtocolKeyRefused},
        {"S:", ProtocolNearby},
        {"L:", ProtocolRegistered},
        {"No registered devices", ProtocolRegistered},
        {"RELAY: on", ProtocolRelay},
        {"SCHED:", ProtocolSchedule},
        {"No schedules configured.", ProtocolSchedule},
        {"Time synced", ProtocolClockSet},
        {"relay: on", ProtocolOther},
        {" S:\nAlpha", ProtocolOther},
        {"WiFi on, OTA ready", ProtocolOther},
        // The order of the tests decides: the key answers win over everything, the prefixed
        // lists over the containment tests.
        {"L:\ninvalid api key|x", ProtocolKeyRefused},
        {"SCHED:\napi key updated successfully", ProtocolKeyAccepted},
        {"S:\nno registered devices", ProtocolNearby},
        {"L:\ntime synced", ProtocolRegistered},
        {"RELAY: no schedules configured", ProtocolRelay},
        {"no schedules configured, time synced", ProtocolSchedule},
        {"time synced, no registered devices", ProtocolClockSet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ProtocolMessage message = ProtocolParse(c.text);
        EXPECT_EQ(message.kind, c.kind);
        EXPECT_EQ(message.text, c.text);
    }
}

TEST(ProtocolParse, ReadsTheNearbyList) {
    EXPECT_EQ(ProtocolParse("S:").names, Names{});
    EXPECT_EQ(ProtocolParse("S:\nAlpha\nBeta\n\n").names, (Names{"Alpha", "Beta"}));
    EXPECT_EQ(ProtocolParse("S:\r\n Alpha \r\nBeta\r\n").names, (Names{"Alpha", "Beta"}));
    EXPECT_EQ(ProtocolParse("S:Alpha").names, Names{"Alpha"});
}

TEST(ProtocolParse, ReadsTheRegisteredList) {
    EXPECT_EQ(ProtocolParse("L:\nAlpha|D1:22\nBeta").devices,
              (Devices{{"Alpha", "D1:22"}, {"Beta", ""}}));
    EXPECT_EQ(ProtocolParse("L:\n Alpha | D1 \n").devices, (Devices{{"Alpha ", " D1"}}));
    EXPECT_EQ(ProtocolParse("L:\na|b|c").devices, (Devices{{"a|b|c", ""}}));
    EXPECT_EQ(ProtocolParse("L:\n|").devices, (Devices{{"", ""}}));
    EXPECT_EQ(ProtocolParse("No registered devices").devices, Devices{});
}

TEST(ProtocolParse, ReadsTheRelayState) {
    struct Case {
        const char* text;
        bool on;
    };
    const Case cases[] = {
        {"RELAY: ON", true}, {"RELAY:on", true},    {"RELAY: on\r\n", true}, {"RELAY: off", false},
        {"RELAY: 1", false}, {"RELAY: onx", false}, {"RELAY:", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ProtocolMessage message = ProtocolParse(c.text);
        EXPECT_EQ(message.kind, ProtocolRelay);
        EXPECT_EQ(message.on, c.on);
    }
}

TEST(ProtocolParse, ReadsTheScheduleList) {
    const auto two = ProtocolParse("SCHED:\n12200-20600\n10800-11600");
    EXPECT_EQ(two.windows, (Names{"12200-20600", "10800-11600"}));
    EXPECT_FALSE(two.cut);
    EXPECT_TRUE(ProtocolParse("SCHED:\n12200-20600\n10800-11600\n30800-31600").cut);
    const auto bad = ProtocolParse("SCHED:\n12200-20600\nxyz");
    EXPECT_EQ(bad.windows, Names{"12200-20600"});
    EXPECT_TRUE(bad.cut);
    const auto none = ProtocolParse("No schedules configured.");
    EXPECT_TRUE(none.windows.empty());
    EXPECT_FALSE(none.cut);
}

TEST(ProtocolDecode, ReadsInvalidUtf8AsLatin1) {
    auto decode = [](std::string_view bytes) {
        return ProtocolDecode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    };
    EXPECT_EQ(decode("RELAY: on"), "RELAY: on");
    EXPECT_EQ(decode("S:\nM\xC3\xBCller"), "S:\nMüller"); // valid UTF-8 stays
    EXPECT_EQ(decode("S:\nM\xFCller"), "S:\nMüller");     // Latin-1 ü
    EXPECT_EQ(decode("\xC3"), "Ã");                       // a cut-off sequence
    EXPECT_EQ(decode("\xED\xA0\x80"), "í\u00A0\u0080");   // a surrogate is not UTF-8
    EXPECT_EQ(decode("\xC0\xAF"), "À¯");                  // nor is an overlong form
    EXPECT_EQ(decode(""), "");
    EXPECT_EQ(ProtocolParse(decode("S:\nM\xFCller\xA0")).names, Names{"Müller"});
}
