#pragma once
// The delegate of the Bluetooth central and of the connected peripheral. It keeps no state of
// its own: it turns each platform callback into the connection's operations and statics. It
// decides which peripherals count as gateways found nearby (the connection keeps them in order),
// whether a connected peripheral is a gateway at all (the UART service with both
// characteristics), and when the login may start (notifications on, then a pause).

#include "platform/Bluetooth.h"

class GatewayLink final : public CentralDelegate, public PeripheralDelegate {
public:
    void didUpdateState(BluetoothCentral& central) override;
    void didDiscoverPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral,
                               int rssi) override;
    void didConnectPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral) override;
    void didFailToConnectPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral,
                                    const BluetoothError& error) override;
    void didDisconnectPeripheral(const std::shared_ptr<BluetoothPeripheral>& peripheral,
                                 const BluetoothError& error) override;
    void didDiscoverServices(BluetoothPeripheral& peripheral, const BluetoothError& error) override;
    void didDiscoverCharacteristicsForService(BluetoothPeripheral& peripheral,
                                              BluetoothService& service,
                                              const BluetoothError& error) override;
    void didUpdateNotificationStateForCharacteristic(BluetoothPeripheral& peripheral,
                                                     BluetoothCharacteristic& characteristic,
                                                     const BluetoothError& error) override;
    void didUpdateValueForCharacteristic(BluetoothPeripheral& peripheral,
                                         BluetoothCharacteristic& characteristic,
                                         const BluetoothError& error) override;

private:
    static bool isCurrent(const BluetoothPeripheral& peripheral);
    // The connected device is no gateway: say so and let go of it.
    static void refuse();
};
