#pragma once
// The traffic log of one gateway: every line the phone wrote to it and read from it in this run,
// with its time and direction, keys shown as dots, oldest first. Reached from the Gateway
// screen's navigation bar; "Copy" puts the same masked text on the clipboard. Nothing of it is
// ever written to disk.

#include "kit/PageScreen.h"

#include <string>

class TrafficLogScreen final : public PageScreen {
    Q_OBJECT

public:
    explicit TrafficLogScreen(std::string address);

    void fill(UiStack* column) override;
    // Puts the gateway's masked lines on the clipboard and says so.
    void copy();

    const std::string& address() const { return _address; }

private:
    std::string _address;
};
