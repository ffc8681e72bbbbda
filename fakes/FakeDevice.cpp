/*
 * Records brightness as given but clamps the level: setting 1.5 records 1.5 and leaves 1.0.
 */
#include "fakes/FakeDevice.h"

#include <algorithm>

FakeDevice::FakeDevice() {
    Device::Install(this);
}

FakeDevice::~FakeDevice() {
    if (&Device::Main() == this) Device::Install(nullptr);
}

void FakeDevice::setBrightness(double value) {
    brightnessSet.push_back(value);
    level = std::clamp(value, 0.0, 1.0);
}
