// The BlueZ tests share one private system bus, started before anything can reach a bus.
#include "BluezFixture.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    if (!BluezStartBus()) {
        std::fprintf(stderr, "cannot start a private system bus with dbus-daemon\n");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    BluezStopBus();
    return result;
}
