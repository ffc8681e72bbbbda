// Systems without BlueZ have no stand-in to take the tour on the real Bluetooth code.
#include "tour/TourWorld.h"

std::unique_ptr<TourWorld> TourWorld::StandIn(std::string& error) {
    error = "this system has no BlueZ";
    return nullptr;
}
