#pragma once
// A model of the gateway's firmware: what one gateway does with each write it receives, its
// clock and relay, its vehicles and what it forgets when it loses power. It answers in the
// gateway's own forms through the `notify` callback, on the main queue.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SimVehicle {
    std::string name;
    std::string address;
};

class SimFirmware {
public:
    using Notify = std::function<void(const std::string& answer)>;

    // `nearby` is the vehicles around the gateway (its host among them); the gateway obeys
    // `factoryKey` when new and after a power loss.
    SimFirmware(std::string factoryKey, std::vector<SimVehicle> nearby);
    ~SimFirmware();
    SimFirmware(const SimFirmware&) = delete;
    SimFirmware& operator=(const SimFirmware&) = delete;

    // Where the answers go; none drops them.
    void setNotify(Notify notify) { _notify = std::move(notify); }

    // One write: "key:command". A wrong key is refused; anything else is acted on.
    void receive(const std::string& payload);

    // Forgets time, schedule, registered vehicles, a changed key and the vehicle link.
    void losePower();
    bool powered() const { return _powered; }
    void setPowered(bool powered);
    // Starts the once-a-minute clock afresh on the main queue installed now; a clock started
    // before has no more minutes. A world made before the app installed its queue calls this
    // when it is installed, or its gateways would never follow their windows.
    void startClock();
    // Seconds of the main queue the firmware's minute lasts (60, a real minute, by default); a
    // shorter one makes the clock and the relay's schedule run faster. Starts the clock afresh.
    void setMinuteSeconds(double seconds);
    double minuteSeconds() const { return _minuteSeconds; }

    // Firmware from before the fix turns the relay off every minute while it knows the time and
    // has no window.
    void setTurnsOffWithoutWindows(bool turnsOff) { _turnsOffWithoutWindows = turnsOff; }

    // ---- State, as a test or the demo sets it up or reads it ----
    const std::string& key() const { return _key; }
    void setKey(std::string key) { _key = std::move(key); }
    bool relay() const { return _relay; }
    void setRelay(bool on) { _relay = on; }
    std::optional<int> clock() const { return _clock; } // minute of the week, when known
    void setClock(std::optional<int> minute) { _clock = minute; }
    const std::vector<std::string>& windows() const { return _windows; }
    void setWindows(std::vector<std::string> windows) { _windows = std::move(windows); }
    const std::vector<SimVehicle>& registered() const { return _registered; }
    void setRegistered(std::vector<SimVehicle> registered) { _registered = std::move(registered); }
    const std::vector<SimVehicle>& nearby() const { return _nearby; }
    const std::optional<std::string>& linked() const { return _linked; }
    bool locked() const { return _locked; }
    bool light() const { return _light; }
    bool wifi() const { return _wifi; }
    bool parking(const std::string& name) const;
    // Every command received with a valid key, in order (for tests).
    const std::vector<std::string>& commands() const { return _commands; }
    void clearCommands() { _commands.clear(); }

    // Seconds a vehicle scan and a registration take.
    static constexpr double ScanSeconds = 5;
    static constexpr double RegisterSeconds = 5;

private:
    void say(const std::string& answer);
    void act(const std::string& command);
    void tick(); // once a minute: the clock moves on and the relay follows the windows
    void scheduleTick(std::weak_ptr<int> ticks);
    // Runs the block after the delay unless this life of the firmware has ended by then.
    void later(double seconds, std::function<void()> block);
    const SimVehicle* near(const std::string& name) const;
    bool isRegistered(const std::string& name) const;

    std::string _factoryKey;
    std::string _key;
    std::vector<SimVehicle> _nearby;
    Notify _notify;
    bool _powered = true;
    bool _turnsOffWithoutWindows = false;
    bool _relay = true;
    double _minuteSeconds = 60;
    std::optional<int> _clock;
    std::vector<std::string> _windows;
    std::vector<SimVehicle> _registered;
    std::optional<std::string> _linked;
    std::vector<std::string> _parked;
    bool _locked = true;
    bool _light = false;
    bool _wifi = false;
    std::vector<std::string> _commands;
    // Delayed work (the clock, scans, registrations) holds this weakly: a gone firmware does
    // nothing, and a power loss starts a new life whose old timers are void.
    std::shared_ptr<int> _life;
    // The minutes of the clock started last hold this weakly.
    std::shared_ptr<int> _ticks;
};
