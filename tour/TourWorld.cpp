/*
 * Answers the tour's questions straight from the simulated world: address() turns a gateway's name
 * into the identifier by which firmware() and setOutOfRange() find it again, with nothing cached
 * between calls.
 */
#include "tour/TourWorld.h"

#include "sim/World.h"

namespace {

class SimulatedWorld final : public TourWorld {
public:
    explicit SimulatedWorld(SimWorld& world) : _world(world) {}

    std::string address(const std::string& name) override {
        // The first gateway with the name wins.
        for (const auto& gateway : _world.gateways()) {
            if (gateway->name() == name) return gateway->identifier();
        }
        return {};
    }

    std::optional<TourFirmware> firmware(const std::string& address) override {
        SimPeripheral* gateway = _world.gateway(address);
        if (!gateway) return std::nullopt;
        const SimFirmware& firmware = gateway->firmware();
        // Filled by position, so the order must match TourFirmware's fields; the empty braces hold
        // the place of parking, which the loop below fills.
        TourFirmware state{
            firmware.linked(), firmware.locked(), firmware.light(), firmware.relay(), {},
            firmware.clock()};
        for (const SimVehicle& vehicle : firmware.registered()) {
            if (firmware.parking(vehicle.name)) state.parking.push_back(vehicle.name);
        }
        return state;
    }

    void setOutOfRange(const std::string& address, bool out) override {
        // An unknown address changes nothing and is not reported.
        if (SimPeripheral* gateway = _world.gateway(address)) _world.setOutOfRange(*gateway, out);
    }

    void setMinuteSeconds(double seconds) override { _world.setMinuteSeconds(seconds); }

private:
    // Not owned: must outlive this object.
    SimWorld& _world;
};

} // namespace

std::unique_ptr<TourWorld> TourWorld::Simulated(SimWorld& world) {
    return std::make_unique<SimulatedWorld>(world);
}
