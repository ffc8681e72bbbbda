#pragma once
// What the gateways around the phone did, as the tour checks it after each tap: the simulated
// world's firmware in this process, or the BlueZ stand-in's control interface on the system bus
// when the app runs on its real Bluetooth code. The tour asks the same questions of both and
// never learns which one answers. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SimWorld;

// What a gateway's firmware holds at the moment it is asked.
struct TourFirmware {
    std::optional<std::string> linked; // the vehicle it holds a link to
    bool locked = false;
    bool light = false;
    bool relay = false;               // the charging port
    std::vector<std::string> parking; // registered vehicles with parking on
    std::optional<int> clock;         // its minute of the week, when it knows the time
};

class TourWorld {
public:
    virtual ~TourWorld() = default;

    // The address the phone knows the demo's gateway by ("garage", "courtyard"); empty for none.
    virtual std::string address(const std::string& name) = 0;
    // What the gateway at the address holds now; none when it cannot be asked.
    virtual std::optional<TourFirmware> firmware(const std::string& address) = 0;
    // The gateway goes out of range (its link drops, it is no longer heard) or comes back.
    virtual void setOutOfRange(const std::string& address, bool out) = 0;
    // How long the gateways' firmware minute lasts, so that the tour need not wait real minutes
    // for their clocks.
    virtual void setMinuteSeconds(double seconds) = 0;

    // The simulated world the app runs on.
    static std::unique_ptr<TourWorld> Simulated(SimWorld& world);
    // The BlueZ stand-in on the system bus; none, with the reason in `error`, when none answers.
    static std::unique_ptr<TourWorld> StandIn(std::string& error);
};
