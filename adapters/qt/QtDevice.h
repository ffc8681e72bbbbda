#pragma once
// The device on a desktop. It has no haptic engine, so a tick does nothing. On Linux the screen's
// brightness is the session's backlight: the first device under /sys/class/backlight (in name
// order), read from sysfs and set through the login manager (logind's Session.SetBrightness on
// the system bus), which lets the user of the active session do so without further rights. With
// no backlight, or when the login manager is absent or refuses, the level is only remembered for
// this run and nothing more is asked. Main thread.

#include "platform/Device.h"

#include <QString>
#include <memory>

class QtDevice final : public Device {
public:
    // Installs itself as the device for its lifetime, on the system's backlight and bus.
    QtDevice();
    // The same with another folder of backlights and another bus (an empty address: the system
    // bus), for tests.
    QtDevice(const QString& backlights, const QString& busAddress);
    ~QtDevice() override;
    QtDevice(const QtDevice&) = delete;
    QtDevice& operator=(const QtDevice&) = delete;

    // The backlight's level now; while a change is on its way, the level asked for.
    double brightness() const override;
    // Asks the login manager for the level (clamped to 0…1); returns at once.
    void setBrightness(double level) override;
    void tick() override {}

    // The backlight device folder in use, empty for none.
    const QString& backlight() const { return _backlight; }
    // True once the login manager refused or could not be reached: nothing more is asked.
    bool refused() const { return _calls->refused; }
    // True while a change sent to the login manager has not been answered.
    bool asking() const { return _calls->pending > 0; }

private:
    // The backlight's raw level and its maximum from sysfs; false when they cannot be read.
    bool read(long& level, long& maximum) const;

    // What the answers of the login manager change; they may come after the device has gone.
    struct Calls {
        int pending = 0; // changes sent and not yet answered
        bool refused = false;
    };

    QString _backlight;
    QString _busAddress;
    double _level = 1; // the level asked for last (or the only level, without a backlight)
    std::shared_ptr<Calls> _calls = std::make_shared<Calls>();
};
