#pragma once
// The Vehicles tab: through the connected gateway, the vehicles registered with it (its host
// first), a scan for the vehicles near it and registering one of them; a tap on a registered
// vehicle opens its page. Without a connection one centred message says why nothing is listed
// and offers the next step. Everything shown is derived at each rebuild from the connection and
// the fleet store.

#include "kit/ListScreen.h"
#include "link/Gateway.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class VehiclesScreen final : public ListScreen {
    Q_OBJECT

public:
    VehiclesScreen();

    // ---- What it shows ----
    // The record of the gateway the connection is at, or none.
    static nlohmann::json* gateway();
    // The gateway's list as it reported it in this connection, the host's entries first and the
    // others in reported order.
    static std::vector<GatewayDevice> registered();
    // The names the gateway's last scan found, less those the record lists as registered.
    static std::vector<std::string> near();

    // ---- The list ----
    int sections() override;
    int rows(int section) override;
    std::optional<std::string> header(int section) override;
    std::optional<std::string> footer(int section) override;
    Row cell(int section, int row) override;
    void tap(int section, int row) override;
    void appear() override { show(); }
    void changed() override { show(); }

private:
    // The status line above the list while connected, or the message behind an empty table
    // otherwise; then every row anew.
    void show();
    // The centred message of a phone that is not connected.
    QWidget* notConnected();
    void registerNear(const std::string& name);
};
