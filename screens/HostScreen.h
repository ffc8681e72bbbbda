#pragma once
// The page about the vehicle a gateway is built into, its host: photos of it in a strip (newest
// first, after a square for adding one) and the details written down about it. Photos are taken
// with the camera or chosen from the user's pictures, stored in the background by the photo store
// and opened large on the Photo screen; details are added under a suggested label or one of the
// user's own, changed, and removed by emptying them. Everything shown is read from the gateway's
// record at each refresh. Main thread only.

#include "kit/PageScreen.h"
#include "platform/Images.h"

#include <QWidget>
#include <functional>
#include <string>

class HostScreen final : public PageScreen {
    Q_OBJECT

public:
    // Where a photo comes from.
    enum Source { Library = 0, Camera = 1 };

    // The page of the gateway with the address, titled with its host's name ("The vehicle"
    // without one); the title stays as it is made.
    explicit HostScreen(const std::string& address);

    const std::string& address() const { return _address; }

    // ---- The page ----
    // Hero, photo strip, notes and details; nothing when the record does not exist.
    void fill(UiStack* column) override;

    // ---- Photos ----
    // Asks where the photo comes from.
    void addPhoto();
    // Opens the camera (an alert when the phone has none) or the chooser of the user's pictures,
    // over the screen.
    void pick(int source);
    // Stores the picked photo in the background, then adds it to the record and shows it; a
    // toast when there is none or it cannot be stored. The record changes even when the screen
    // has gone meanwhile.
    void picked(const ImageRef& image);

    // ---- Details ----
    // Asks which detail to add: the suggested labels without a value, then "Something else…".
    void addDetail();
    // Asks for the detail's value (the empty string for a new detail) and stores it; an empty
    // line removes it.
    void edit(const std::string& label, const std::string& value);

private:
    std::string _address;
};

// One tappable square of the photo strip: the content on the tertiary fill, 112 × 112 points with
// rounded corners, labelled for accessibility.
QWidget* Square(QWidget* content, const std::string& label, std::function<void()> action);
