#pragma once
// Where the user meets gateways: every gateway the phone remembers, the gateways found near the
// phone that it does not know yet, and a way in for a gateway shared by another phone's code.
// Everything shown is computed at each reload from the fleet store and the connection, at a cost
// that grows with the number of gateways, not with its square: a depot has thousands. At the end,
// moving to a new phone: backing up every gateway, and restoring a backup.

#include "kit/ListScreen.h"
#include "link/Gateway.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class GatewaysScreen final : public ListScreen {
    Q_OBJECT

public:
    GatewaysScreen();

    // The signal of a found entry in dBm; -100 when it is missing, empty or 0.
    static int signal(const GatewayFound& entry);
    // "Very near", "Near" or "Far" for a signal.
    static std::string nearness(int signal);

    // The gateways found nearby that the fleet does not know, strongest first.
    std::vector<GatewayFound> fresh() const;

    // Adds a gateway found nearby as a new record and connects to it.
    void addNew(const std::string& address);
    // Offers to add or update the gateway a scanned share code holds, as Fleet::shared gave it.
    void scanned(const nlohmann::json& payload);

    // ---- The list ----
    int sections() override { return 4; }
    int rows(int section) override;
    std::optional<std::string> header(int section) override;
    std::optional<std::string> footer(int section) override;
    Row cell(int section, int row) override;
    bool canTap(int section, int row) override;
    void tap(int section, int row) override;
    void appear() override { prepare(); } // the base reloads next
    void changed() override { show(); }
    void disappear() override;

private:
    // The status line above the list and the fresh entries, then every section anew.
    void prepare();
    void show();
    void tapFound(int row);
    void scan();
    // A toast on the view of the screen's navigation stack.
    void toast(const std::string& text);

    // The fresh entries as of the last show: one reload reads them once, not once per row.
    std::vector<GatewayFound> _shown;
};
