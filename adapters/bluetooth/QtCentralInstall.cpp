// Kept apart from the central: a program that only makes centrals, as the app's plugin does,
// links none of the seam's own state with it.
#include "adapters/bluetooth/QtCentral.h"

void QtCentralInstall() {
    BluetoothCentral::InstallMaker(
        [](CentralDelegate& delegate) { return std::make_unique<QtCentral>(delegate); });
}
