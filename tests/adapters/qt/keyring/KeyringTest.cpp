// The secure store against a real Secret Service keyring. Run by with-keyring.sh, which starts a
// private D-Bus session with an unlocked gnome-keyring for the reachable cases and runs the
// unreachable one without any session bus.

#include "fleet/Fleet.h"
#include "fakes/FakeKeyValueStore.h"
#include "adapters/qt/QtSecureStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace {

// The test's application object: QtKeychain needs one for its event loop.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "test_keyring";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Lets the keyring finish the writes and deletes sent to it.
bool Settled(const QtSecureStore& store) {
    QDeadlineTimer deadline(10000);
    while (store.pending() > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents();
    return store.pending() == 0;
}

} // namespace

TEST(Keyring, KeysOutliveTheStoreThatWroteThem) {
    App();
    {
        QtSecureStore keys;
        ASSERT_TRUE(keys.open());
        keys.set("AA:BB:CC:DD:EE:FF", "123456");
        keys.set("1B4E28BA-2FA1-11D2-883F-0016D3CCA427", "7654321");
        keys.set("1B4E28BA-2FA1-11D2-883F-0016D3CCA427", "7654322");
        keys.set("gone", "111111");
        keys.remove("gone");
        keys.remove("never there");
        EXPECT_EQ(keys.get("AA:BB:CC:DD:EE:FF"), "123456"); // at once, from memory
        ASSERT_TRUE(Settled(keys));
        EXPECT_TRUE(keys.persistent());
    }
    QtSecureStore keys;
    ASSERT_TRUE(keys.open());
    keys.load(
        {"AA:BB:CC:DD:EE:FF", "1B4E28BA-2FA1-11D2-883F-0016D3CCA427", "gone", "aa:bb:cc:dd:ee:ff"});
    EXPECT_EQ(keys.get("AA:BB:CC:DD:EE:FF"), "123456");
    EXPECT_EQ(keys.get("1B4E28BA-2FA1-11D2-883F-0016D3CCA427"), "7654322");
    EXPECT_EQ(keys.get("gone"), std::nullopt);
    EXPECT_EQ(keys.get("aa:bb:cc:dd:ee:ff"), std::nullopt); // items are named exactly
    EXPECT_TRUE(keys.persistent());
}

TEST(Keyring, KeysMovedOutOfAStoredFleetReachTheKeyring) {
    App();
    FakeKeyValueStore store;
    store.values["fleet"] = R"({"gateways":[{"address":"C0:FF:EE:00:00:01","key":"4711000"}]})";
    {
        QtSecureStore keys;
        ASSERT_TRUE(keys.open());
        SecureStore::Install(&keys);
        Fleet::reset();
        Fleet::data();
        keys.load({"C0:FF:EE:00:00:01"}); // already in memory: the keyring is not asked
        EXPECT_EQ(Fleet::key(Fleet::gateway("C0:FF:EE:00:00:01")), "4711000");
        ASSERT_TRUE(Settled(keys));
        SecureStore::Install(nullptr);
    }
    QtSecureStore keys;
    ASSERT_TRUE(keys.open());
    keys.load({"C0:FF:EE:00:00:01"});
    EXPECT_EQ(keys.get("C0:FF:EE:00:00:01"), "4711000");
    Fleet::reset();
}

TEST(KeyringUnreachable, KeysLiveInMemoryForThisRunOnly) {
    App();
    QtSecureStore keys;
    EXPECT_FALSE(keys.open());
    keys.load({"AA:BB:CC:DD:EE:FF"});
    keys.set("AA:BB:CC:DD:EE:FF", "123456");
    EXPECT_EQ(keys.get("AA:BB:CC:DD:EE:FF"), "123456");
    EXPECT_EQ(keys.pending(), 0); // nothing goes anywhere
    keys.remove("AA:BB:CC:DD:EE:FF");
    EXPECT_EQ(keys.get("AA:BB:CC:DD:EE:FF"), std::nullopt);
    EXPECT_FALSE(keys.persistent());
}

#if defined(__linux__)
// A core dump of the app would hold every key: the process with a keyring stays out of them.
TEST(Keyring, TheProcessHoldingKeysMakesNoCoreDump) {
    App();
    ASSERT_EQ(prctl(PR_SET_DUMPABLE, 1, 0, 0, 0), 0);
    QtSecureStore keys;
    EXPECT_EQ(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
}
#endif
