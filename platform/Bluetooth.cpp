/*
 * Decides which central a process gets: the installed maker's, or one that only reports
 * Unsupported. The maker sits in one process-wide slot, so it must be installed before Make is
 * called.
 */
#include "platform/Bluetooth.h"

#include "platform/Queue.h"

namespace {

// The central of a process that installed no Bluetooth: a phone without Bluetooth.
class AbsentCentral final : public BluetoothCentral {
public:
    explicit AbsentCentral(CentralDelegate& delegate) {
        // Posted, so the caller already holds the central when the report arrives. The delegate is
        // held by reference and must live as long as the central.
        Queue::Main().async([&delegate, this, alive = std::weak_ptr<bool>(_alive)] {
            if (!alive.expired()) delegate.didUpdateState(*this);
        });
    }
    CentralState state() const override { return CentralState::Unsupported; }
    void scanForPeripheralsWithServices(const std::vector<std::string>&) override {}
    void stopScan() override {}
    std::vector<std::shared_ptr<BluetoothPeripheral>>
    retrievePeripheralsWithIdentifiers(const std::vector<std::string>&) override {
        return {};
    }
    void connectPeripheral(const std::shared_ptr<BluetoothPeripheral>&) override {}
    void cancelPeripheralConnection(const std::shared_ptr<BluetoothPeripheral>&) override {}

private:
    // Expires with the central, which keeps the posted call from touching a destroyed object.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

BluetoothCentral::Maker& InstalledMaker() {
    // Made on first use and empty until then, which Make reads as no Bluetooth.
    static BluetoothCentral::Maker maker;
    return maker;
}

} // namespace

std::unique_ptr<BluetoothCentral> BluetoothCentral::Make(CentralDelegate& delegate) {
    if (InstalledMaker()) return InstalledMaker()(delegate);
    return MakeAbsent(delegate);
}

std::unique_ptr<BluetoothCentral> BluetoothCentral::MakeAbsent(CentralDelegate& delegate) {
    return std::make_unique<AbsentCentral>(delegate);
}

void BluetoothCentral::InstallMaker(Maker maker) {
    InstalledMaker() = std::move(maker);
}
