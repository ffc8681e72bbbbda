#pragma once
// The page of one remembered gateway: connecting to it, its name, the vehicle it is built into
// and its address; its photos and details, charging schedule and share page; its key on this
// phone and on the gateway; its firmware update over WiFi; and forgetting it. The screen keeps
// only the gateway's address and computes every row at each reload from the fleet store and the
// connection. Main thread.

#include "kit/ListScreen.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

class GatewayScreen final : public ListScreen {
    Q_OBJECT

public:
    // The page of the gateway at the address; its title is the gateway's name.
    explicit GatewayScreen(std::string address);

    const std::string& address() const { return _address; }
    // The record, looked up afresh (none once the gateway is forgotten). Valid until the store
    // changes.
    nlohmann::json* gateway() const;
    // The connection is connecting or connected to this gateway.
    bool here() const;
    // Connected to this gateway.
    bool connected() const;
    // The gateway came by a share code and was not found near the phone yet.
    bool unplaced() const;

    // Lets the user say which registered vehicle carries the gateway.
    void chooseHost(const nlohmann::json* record);

    // How long a tap on the key shows it.
    static constexpr double KeyShownSeconds = 5;

    // ---- The list ----
    int sections() override;
    int rows(int section) override;
    std::optional<std::string> header(int section) override;
    std::optional<std::string> footer(int section) override;
    Row cell(int section, int row) override;
    bool canTap(int section, int row) override;
    void tap(int section, int row) override;

private:
    void rename();
    void showKey();
    // The key prompt: on this phone only, or on the gateway.
    void askKey(bool onGateway);
    // After a refused key: asks for the key on this phone, then connects with it.
    void enterKey();
    // The connection section opens with a row about a lost link.
    bool lostRow() const;
    // The gateway refused the key the phone holds for it, and nothing connects or looks for it.
    bool refused() const;
    void forget();
    void push(UiScreen* screen);

    std::string _address;
    bool _keyShown = false;
    std::uint64_t _keyShowing = 0; // the number of the latest tap that showed the key
};
