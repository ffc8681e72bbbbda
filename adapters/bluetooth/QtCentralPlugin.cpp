// The plugin that holds the real Bluetooth central (QtCentralPlugin.h).

#include "adapters/bluetooth/QtCentralPlugin.h"

#include "adapters/bluetooth/QtCentral.h"

#include <QObject>

// Hands out a new QtCentral on each call, owned by the caller. The central keeps a reference to
// the delegate, which must therefore outlive it.
class QtCentralPlugin final : public QObject, public QtCentralMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QtCentralMaker_iid)
    Q_INTERFACES(QtCentralMaker)

public:
    std::unique_ptr<BluetoothCentral> central(CentralDelegate& delegate) override {
        return std::make_unique<QtCentral>(delegate);
    }
};

#include "QtCentralPlugin.moc"
