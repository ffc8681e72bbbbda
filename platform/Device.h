#pragma once
// The phone itself, for what the screens ask of it beyond drawing: the screen's brightness (the
// share page turns it up while a code is shown) and the light haptic tick of a tap. The app
// installs the desktop's (adapters/qt/QtDevice.h), tests a recording one
// (fakes/FakeDevice.h).

class Device {
public:
    virtual ~Device() = default;

    // The screen's brightness, 0 (darkest) to 1 (brightest).
    virtual double brightness() const = 0;
    // Sets the brightness; values outside 0…1 are clamped.
    virtual void setBrightness(double level) = 0;

    // One light haptic tick, as a tap on a control gives.
    virtual void tick() = 0;

    // The installed device. Until one is installed, a device that feels nothing and keeps its
    // brightness in memory.
    static Device& Main();

    // Installs the device; the caller keeps it alive for as long as it is installed. Installing
    // nullptr goes back to the default.
    static void Install(Device* device);
};
