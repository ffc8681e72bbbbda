// The traffic log: what it keeps of a connection, in what order and form, and that no key text
// ever reaches it.
#include "link/TrafficLog.h"

#include "GatewayFixture.h"

#include <regex>

namespace {

// Checks the traffic log in two ways: directly, with fixed text passed to its static functions and
// to the two masking functions, and through a simulated gateway whose connection fills it. The log
// is shared by the whole process, so the ring tests reset it before they write and again when they
// are done. The connection tests compare what the log kept with what the gateway received, and
// search the log's text for the keys in use.
const char* const A = "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A01";

// `written` picks the masking function: true for a command sent to the gateway, false for an
// answer read from it.
struct MaskCase {
    const char* given;
    bool written;
    const char* shown;
};

} // namespace

// The mask is six dots whatever it hides: the ten digits of 0123456789 and the four characters of
// 12a4 look the same, so the log does not tell a key's length. Five digits in a row, as in 20800
// or 12345, stay readable, while the six of 246810 are hidden.
TEST(TrafficLogMask, KeysBecomeDotsAndNothingElseDoes) {
    const MaskCase cases[] = {
        {"907381:lock", true, "••••••:lock"},
        {"0123456789:relay_status", true, "••••••:relay_status"},
        {"907381:set_key 5551234", true, "••••••:set_key ••••••"},
        // A refused or malformed new key is hidden whatever its form.
        {"907381:set_key 12a4", true, "••••••:set_key ••••••"},
        {"907381:sync_time 20800", true, "••••••:sync_time 20800"},
        {"907381:create_schedule 12200-20600", true, "••••••:create_schedule 12200-20600"},
        {"907381:register Cargo 907381", true, "••••••:register Cargo ••••••"},
        {"no colon 1234567", true, "no colon ••••••"},
        {"RELAY: on", false, "RELAY: on"},
        {"api key updated successfully", false, "api key updated successfully"},
        {"Cargo 7|D1:00:00:00:00:01", false, "Cargo 7|D1:00:00:00:00:01"},
        {"echo 246810 back", false, "echo •••••• back"},
        {"12345", false, "12345"},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(c.written ? TrafficMaskWritten(c.given) : TrafficMaskRead(c.given), c.shown);
    }
}

TEST(TrafficLogRing, KeepsTheLast2000LinesOldestFirst) {
    TrafficLog::reset();
    for (int i = 0; i < 2005; ++i)
        TrafficLog::read(A, "line " + std::to_string(i));
    ASSERT_EQ(TrafficLog::lines().size(), TrafficLog::Capacity);
    EXPECT_EQ(TrafficLog::lines().front().text, "line 5");
    EXPECT_EQ(TrafficLog::lines().back().text, "line 2004");
    TrafficLog::reset();
}

TEST(TrafficLogRing, SplitsAListAnswerIntoItsLinesWithTimeAndDirection) {
    TrafficLog::reset();
    // The fixed time ends in 042 milliseconds. The pattern below pins only those and leaves hours,
    // minutes and seconds open.
    TrafficLog::setClock([] { return std::int64_t{1'797'000'000'042}; });
    TrafficLog::wrote(A, "907381:list_registered");
    // The blank line between the two entries and the line end after the last must not become log
    // lines.
    TrafficLog::read(A, "L:Cargo 7|D1:01\r\n\r\nM0robot|D1:02\n");
    TrafficLog::read("OTHER", "RELAY: on");
    // The address is given with its tail in lower case, so the filter has to ignore case. It must
    // also leave out the line from OTHER, which still counts among the four lines below.
    const std::string text =
        TrafficLog::text(std::string(A).substr(0, 8) + "-3b4d-4e5f-8a7b-1c2d3e4f5a01");
    const std::regex expected(R"(\d\d:\d\d:\d\d\.042 → ••••••:list_registered
\d\d:\d\d:\d\d\.042 ← L:Cargo 7\|D1:01
\d\d:\d\d:\d\d\.042 ← M0robot\|D1:02
)");
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
    EXPECT_EQ(TrafficLog::lines().size(), 4u);
    TrafficLog::reset();
}

class TrafficLogTest : public GatewayFixture {
protected:
    // Every line of the log holds none of the keys.
    void expectNoKey(const std::vector<std::string>& keys) {
        const std::string text = TrafficLog::text("");
        for (const std::string& key : keys)
            EXPECT_EQ(text.find(key), std::string::npos) << key << " in\n" << text;
    }
};

TEST_F(TrafficLogTest, AConnectionIsLoggedBothWaysWithTheKeyMasked) {
    SimPeripheral& gateway = this->gateway(A, {.windows = {"12200-20600"}});
    remember(gateway);
    connectFor(10);
    ASSERT_TRUE(Gateway::connected());
    Gateway::send("lock");
    queue.advance(1);

    const auto& lines = TrafficLog::lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].direction, TrafficDirection::Sent);
    // The key is set before anything else, and both the key in front and the one in the argument
    // are hidden.
    EXPECT_EQ(lines[0].text, "••••••:set_key ••••••");
    EXPECT_EQ(lines[1].direction, TrafficDirection::Received);
    EXPECT_EQ(lines[1].text, "API key updated successfully");
    // Every write the gateway saw is in the log, in order.
    std::vector<std::string> sent;
    for (const TrafficLine& line : lines) {
        if (line.direction == TrafficDirection::Sent) sent.push_back(line.text);
        EXPECT_EQ(line.address, A);
    }
    // Equal sizes are required first, because the loop below indexes both lists together.
    ASSERT_EQ(sent.size(), gateway.writes().size());
    for (std::size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(sent[i], TrafficMaskWritten(gateway.writes()[i].payload));
    EXPECT_EQ(sent.back(), "••••••:lock");
    expectNoKey({"907381"});
}

TEST_F(TrafficLogTest, NeitherAChangedKeyNorARefusedOneShows) {
    SimPeripheral& gateway = this->gateway(A);
    remember(gateway);
    connectFor(10);
    Gateway::setKeyOnGateway("5551234");
    queue.advance(5);
    ASSERT_TRUE(Gateway::connected());
    ASSERT_EQ(gateway.firmware().key(), "5551234");
    Gateway::send("unlock");
    queue.advance(1);
    Gateway::disconnect();
    queue.advance(3);

    // The phone then holds a key the gateway refuses.
    Gateway::setKey("246810");
    connectFor(10);
    ASSERT_EQ(Gateway::status(), "The gateway refused the key.");
    expectNoKey({"907381", "5551234", "246810"});
    // An empty log would also hold no key, so these two lines prove that the masked command and
    // the refusal were logged.
    EXPECT_NE(TrafficLog::text("").find("••••••:set_key ••••••"), std::string::npos);
    EXPECT_NE(TrafficLog::text("").find("Invalid API key"), std::string::npos);
}

// Lines are bounded by their bytes too: a few long ones push the oldest out, never the newest.
TEST(TrafficLogRing, KeepsAtMostItsBytesOfTextDroppingTheOldest) {
    TrafficLog::reset();
    const std::string long1k(1000, 'x');
    // The 300 lines are 1001 to 1003 bytes long, about 300,000 in all. That is far below 2000
    // lines, so only the byte limit can drop any.
    for (int i = 0; i < 300; ++i)
        TrafficLog::read(A, std::to_string(i) + long1k);
    std::size_t bytes = 0;
    for (const TrafficLine& line : TrafficLog::lines())
        bytes += line.text.size();
    EXPECT_LE(bytes, TrafficLog::CapacityBytes);
    // No more is dropped than needed: the longest line has 1003 bytes, so the rest must come
    // within 1100 bytes of the limit.
    EXPECT_GT(bytes, TrafficLog::CapacityBytes - 1100);
    EXPECT_EQ(TrafficLog::lines().back().text, "299" + long1k);
    // A line larger than the whole limit pushes out all others but is itself kept.
    TrafficLog::read(A, std::string(TrafficLog::CapacityBytes + 1, 'y'));
    ASSERT_EQ(TrafficLog::lines().size(), 1u);
    TrafficLog::reset();
}

// An answer far longer than any gateway's is left out with one note; the connection goes on.
TEST_F(TrafficLogTest, AnOverlongAnswerIsLeftOutWithANote) {
    SimPeripheral& gateway = this->gateway(A);
    remember(gateway);
    connectFor(10);
    ASSERT_TRUE(Gateway::connected());
    const std::string status = Gateway::status();
    const std::size_t before = TrafficLog::lines().size();
    const std::string flood = "RELAY: on" + std::string(4 * 1024 * 1024, ' ');
    Gateway::answer(BluetoothBytes(flood.begin(), flood.end()));
    ASSERT_EQ(TrafficLog::lines().size(), before + 1);
    EXPECT_EQ(TrafficLog::lines().back().direction, TrafficDirection::Note);
    // The note gives the answer's size: 9 bytes of "RELAY: on" and 4194304 spaces.
    EXPECT_NE(TrafficLog::lines().back().text.find("4194313"), std::string::npos);
    EXPECT_EQ(Gateway::status(), status);
    const std::string relay = "RELAY: off";
    Gateway::answer(BluetoothBytes(relay.begin(), relay.end()));
    EXPECT_EQ(Gateway::relay(), false);
    EXPECT_TRUE(Gateway::connected());
}
