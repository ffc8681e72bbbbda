#pragma once
// The Home tab: the current gateway and the vehicle it is built into. It shows which they are
// and how the connection stands, offers to connect, asks which registered vehicle carries the
// gateway while that is not said, and, once connected to that gateway, shows the vehicle's
// controls and the charging port. With no gateway known it welcomes the user and leads to the
// search. Its bar disconnects and switches between known gateways. Nothing is kept between
// rebuilds: the page follows the store and the connection.

#include "kit/PageScreen.h"

class HomeScreen final : public PageScreen {
    Q_OBJECT

public:
    HomeScreen();

    // The bar, then the page.
    void refresh() override;
    // The title (the host vehicle, else the gateway, else the app's name) and the right-hand
    // items: the power button while connected or connecting, the gateway menu with two gateways
    // or more.
    void bar();
    // The power button's action: closes the connection.
    void off();
    void fill(UiStack* column) override;

private:
    void welcome(UiStack* column);
    // The rows of "Which one carries this gateway?", or the way to the Vehicles tab.
    void hostChoice(UiStack* column, const std::string& address);
    void showTab(int index);
};
