#pragma once
// The device on a desktop: it has no haptic engine and its screen brightness belongs to the
// user's desktop, so a tick does nothing and the brightness is only remembered for this run.

#include "platform/Device.h"

class QtDevice final : public Device {
public:
    // Installs itself as the device for its lifetime.
    QtDevice();
    ~QtDevice() override;
    QtDevice(const QtDevice&) = delete;
    QtDevice& operator=(const QtDevice&) = delete;

    double brightness() const override { return _brightness; }
    void setBrightness(double level) override;
    void tick() override {}

private:
    double _brightness = 1;
};
