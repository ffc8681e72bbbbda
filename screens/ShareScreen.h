#pragma once
// The share page of one gateway: its share code as a QR symbol for another phone's camera, what
// the code holds, and the warning that whoever has the code can use the gateway. While it is in
// view (and the app is active) it turns the screen's brightness up to full, so the other camera
// reads the symbol easily, and gives the brightness the phone had back when it goes. Main thread.

#include "kit/PageScreen.h"

#include <optional>
#include <string>

class ShareScreen final : public PageScreen {
    Q_OBJECT

public:
    // The page for the gateway at the address; its title is "Share".
    explicit ShareScreen(std::string address);
    ~ShareScreen() override;

    // Remembers the brightness and turns it to full, unless it is raised already.
    void brighten();
    // Gives the remembered brightness back, when it is raised.
    void dim();

    void fill(UiStack* column) override;
    void appear() override;
    void disappear() override;

    const std::string& address() const { return _address; }
    bool bright() const { return _bright; }

private:
    void stopObserving();

    std::string _address;
    bool _bright = false;
    double _brightnessBefore = 1;
    std::optional<Notifications::Token> _resign;
    std::optional<Notifications::Token> _active;
};
