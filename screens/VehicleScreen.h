#pragma once
// One vehicle registered with the connected gateway: whether it carries the gateway or is reached
// through it, its controls while connected, its kind and whether the gateway is built into it,
// and unregistering it. Pushed from the Vehicles tab; it stays on the stack when the connection
// drops and then offers to connect again.

#include "kit/PageScreen.h"

#include <string>

class VehicleScreen final : public PageScreen {
    Q_OBJECT

public:
    // The page of the vehicle with the name as the gateway reports it.
    explicit VehicleScreen(std::string name);

    const std::string& name() const { return _name; }

    void fill(UiStack* column) override;

    // ---- Names that cannot go back to the gateway ----
    // False for a name holding a control character: it could end a command early, so no
    // command carries it.
    static bool sendable(const std::string& name);
    // The words that say why nothing can be sent for that name.
    static std::string cannotSendTitle();
    static std::string cannotSendText(const std::string& name);
    // An alert with those words on the top-most screen.
    static void cannotSend(const std::string& name);

private:
    void unregister();

    const std::string _name;
};
