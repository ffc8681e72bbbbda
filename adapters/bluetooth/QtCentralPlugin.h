#pragma once
// The real Bluetooth central as a Qt plugin (libks_bluetooth.so), so that QtBluetooth and
// QtNetwork load only when the app first needs a central. The central needs nothing of the
// program's but the delegate it reports to.

#include "platform/Bluetooth.h"

#include <QtPlugin>
#include <memory>

// The plugin's one entry point.
class QtCentralMaker {
public:
    virtual ~QtCentralMaker() = default;
    // A new central reporting to the delegate; on the main thread.
    virtual std::unique_ptr<BluetoothCentral> central(CentralDelegate& delegate) = 0;
};

#define QtCentralMaker_iid "org.kerbsentinel.Kerbsentinel.QtCentralMaker/1"
Q_DECLARE_INTERFACE(QtCentralMaker, QtCentralMaker_iid)
