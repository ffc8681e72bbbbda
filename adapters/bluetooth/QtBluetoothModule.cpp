// The Bluetooth module: the real central on QtBluetooth (with QtNetwork), in a library the app
// loads the first time it needs a central (app/Modules.h). Everything else it uses is the
// program's own.

#include "adapters/bluetooth/QtCentral.h"

#include <QtGlobal>

// The caller owns the central.
extern "C" Q_DECL_EXPORT BluetoothCentral* ks_make_central(CentralDelegate& delegate) {
    return new QtCentral(delegate);
}
