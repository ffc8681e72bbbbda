/*
 * Hands out the installed device, or a shared fallback whose brightness starts at 0.5.
 */
#include "platform/Device.h"

#include <algorithm>

namespace {

// The device of a process that installed none.
class QuietDevice final : public Device {
public:
    double brightness() const override { return _brightness; }
    // Clamping here means a level of 1.7 reads back as 1.0, and -0.2 as 0.0.
    void setBrightness(double level) override { _brightness = std::clamp(level, 0.0, 1.0); }
    void tick() override {}

private:
    double _brightness = 0.5;
};

Device* InstalledDevice = nullptr;

} // namespace

Device& Device::Main() {
    static QuietDevice quiet;
    return InstalledDevice ? *InstalledDevice : quiet;
}

void Device::Install(Device* device) {
    InstalledDevice = device;
}
