#pragma once
// One photo of a gateway's host vehicle, large on black: zoomed from its fitted size up to eight
// times and panned; what it shows (a serial number on a type plate, a frame number…) written
// down under a label as one of the host's details; and the photo deleted. A plain screen: it is
// built once and does not follow GatewayChanged. The tab bar hides while it is shown. Main
// thread only.

#include "ui/Screen.h"
#include "ui/Stack.h"
#include "ui/ZoomView.h"

#include <QLineEdit>
#include <QPointer>
#include <string>

class PhotoScreen final : public UiScreen {
    Q_OBJECT

public:
    // The photo with the file name, of the gateway with the address. The first label is the
    // first suggested label from the second on for which the gateway has no value yet, else
    // the second ("Serial number").
    PhotoScreen(const std::string& address, const std::string& file);

    const std::string& label() const { return _label; }

    // Asks to delete the photo; confirmed, it leaves the record and the phone, and the screen
    // is popped.
    void remove();
    // Replaces the label chip with one for the current label.
    void showLabel();
    // Asks for another label: a suggested one, or one of the user's own.
    void chooseLabel();
    // Makes the label current; an empty field takes the value the gateway has for it.
    void setLabel(const std::string& label);
    // Stores the field's text, trimmed, as the detail under the label, with a toast; a blank
    // field does nothing.
    void save();

    // For tests: the zooming view (none when the photo did not load) and the field.
    UiZoomView* zoomView() const { return _picture; }
    QLineEdit* field() const { return _field; }

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;

private:
    QWidget* writingCard();

    std::string _address;
    std::string _file;
    std::string _label;
    QPointer<UiZoomView> _picture;
    QPointer<QLineEdit> _field;
    QPointer<UiStack> _line;
    QPointer<QWidget> _chipPlace;
    QPointer<QWidget> _chip;
};
