#pragma once
// A device for tests: installs itself for its lifetime and records what it was asked to do.

#include "platform/Device.h"

#include <vector>

class FakeDevice final : public Device {
public:
    FakeDevice();
    ~FakeDevice() override;
    FakeDevice(const FakeDevice&) = delete;
    FakeDevice& operator=(const FakeDevice&) = delete;

    double brightness() const override { return level; }
    void setBrightness(double value) override;
    void tick() override { ++ticks; }

    double level = 0.5;                // the brightness now
    std::vector<double> brightnessSet; // every level set, in order, as given
    int ticks = 0;                     // haptic ticks given
};
