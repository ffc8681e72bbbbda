#pragma once
// The blocks two screens share: the controls of one vehicle through the connected gateway
// (register it again, link to it, lock and light it, switch its parking mode, let go of it) and
// the gateway's charging port with its schedule. Each call appends blocks to a page's column,
// built from the connection and the store as they are now; the blocks hold no state, and every
// tap goes straight to the connection without waiting for an answer.

#include <string>

class UiScreen;
class UiStack;

// Appends the controls of the vehicle with the name, for the gateway the connection is at.
void PartsVehicleControls(UiStack* column, const std::string& name);

// Appends the charging port blocks: the port's switch, the schedule row (which pushes the
// schedule screen on the screen's navigation stack) and a note naming the host (may be empty).
void PartsChargingPort(UiStack* column, const std::string& host, UiScreen* screen);

// Shows a toast with the text over the whole app window; nothing without a window.
void Toast(const std::string& text);
