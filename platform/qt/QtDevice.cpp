/*
 * Keeps itself installed as the device until destroyed, unless another has replaced it.
 */
#include "platform/qt/QtDevice.h"

#include <algorithm>

QtDevice::QtDevice() {
    Device::Install(this);
}

QtDevice::~QtDevice() {
    if (&Device::Main() == this) Device::Install(nullptr);
}

void QtDevice::setBrightness(double level) {
    _brightness = std::clamp(level, 0.0, 1.0);
}
