/*
 * Builds the list page of a single gateway and carries out its taps. Rows, footers and taps look
 * the record up again by address through gateway() and ask the Gateway connection for its state,
 * so a reload brings the list up to date. cell(), canTap() and tap() agree on section and row
 * numbers, and the connection row's label in cell() and its action in tap() are chosen from the
 * same states, so they have to change together. Answers from dialogs and the timer come later,
 * possibly after the page has closed: those that touch the page hold it through a QPointer, and
 * the dialog answers carry their own copy of the address.
 */
#include "screens/GatewayScreen.h"

#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "kit/Dialogs.h"
#include "kit/Parts.h"
#include "link/Gateway.h"
#include "protocol/Protocol.h"
#include "screens/HostScreen.h"
#include "screens/KeyPrompt.h"
#include "screens/LostLink.h"
#include "screens/ScheduleScreen.h"
#include "screens/ShareScreen.h"
#include "screens/TrafficLogScreen.h"
#include "texts/After.h"
#include "texts/Text.h"
#include "texts/Visible.h"
#include "ui/Colours.h"
#include "ui/Navigation.h"

#include <QPointer>

namespace {

// The values are the section indexes in list order, and sections() has to return their count.
// cell() and tap() treat Forget as their default case, so a section added here without cases of
// its own would be drawn as the forget row and would ask to forget the gateway when tapped.
enum GatewaySection { Connection = 0, This = 1, Vehicle = 2, Key = 3, Firmware = 4, Forget = 5 };

// The key as the screen shows it while hidden: one dot per digit.
std::string Masked(const std::string& key) {
    std::string dots;
    // One dot per byte, which is one per digit because a key is plain digits: "123456" gives six
    // dots. An empty key gives an empty text.
    for (std::size_t i = 0; i < key.size(); ++i)
        dots += "•";
    return dots;
}

} // namespace

GatewayScreen::GatewayScreen(std::string address) : _address(std::move(address)) {
    // Looked up through _address, because the constructor's parameter has been moved from by now.
    // The record can be absent, and the title is then empty.
    const nlohmann::json* record = gateway();
    setTitle(record ? Fleet::name(record) : std::string());
    // What went to and came from the gateway, the key masked.
    UiBarItem traffic;
    traffic.title = KitText("Traffic");
    // The button can outlive neither check: the pointer turns null when the screen is destroyed,
    // and a screen outside a navigation stack has no controller. The log screen is created only
    // after both have passed, so it is never left without a place to go.
    traffic.action = [self = QPointer(this)] {
        if (self && self->navigationController())
            self->navigationController()->push(new TrafficLogScreen(self->_address), true);
    };
    std::vector<UiBarItem> items;
    items.push_back(std::move(traffic));
    navigationItem().setRightItems(std::move(items));
}

nlohmann::json* GatewayScreen::gateway() const {
    return Fleet::gateway(_address);
}

bool GatewayScreen::here() const {
    return Gateway::at(_address);
}

bool GatewayScreen::connected() const {
    // Gateway holds one link, and its connected() says nothing about whose it is. Without here(),
    // this page would offer to disconnect while the link belongs to another gateway.
    return here() && Gateway::connected();
}

bool GatewayScreen::unplaced() const {
    return Fleet::unplaced(gateway());
}

// ---- Sections ----

int GatewayScreen::sections() {
    // With no record the list is empty, which is what a reload shows once the gateway has been
    // forgotten.
    return gateway() ? 6 : 0;
}

int GatewayScreen::rows(int section) {
    // A notice about a lost link takes row 0 and moves the action row to row 1. Row 0 therefore
    // has two meanings, and cell() and canTap() ask lostRow() before they treat it as the notice.
    if (section == Connection) return lostRow() ? 2 : 1;
    return section == This || section == Vehicle || section == Key ? 3 : 1;
}

bool GatewayScreen::lostRow() const {
    // The same call supplies the notice's title in cell(), so the row exists just when there is a
    // text for it.
    return PartsLostLinkTitle(_address).has_value();
}

bool GatewayScreen::refused() const {
    // A running attempt outranks an earlier refusal: while the link is at this gateway or a search
    // for it goes on, the row has to offer a way to stop that, not a prompt for the key.
    return !here() && !Gateway::lookingFor(_address) && Gateway::refusedKey(_address);
}

std::optional<std::string> GatewayScreen::header(int section) {
    switch (section) {
    case This:
        return KitText("This gateway");
    case Vehicle:
        return KitText("Its vehicle and its charging");
    case Key:
        return KitText("Key (6-10 digits)");
    case Firmware:
        return KitText("Firmware");
    default:
        return std::nullopt;
    }
}

std::optional<std::string> GatewayScreen::footer(int section) {
    switch (section) {
    case Connection:
        // The first match wins: a running search, then the hint for a gateway that was not found
        // yet, then the link's status, then a refusal. Gateway::status() speaks for the one link,
        // so it is used only while that link is at this gateway or a search for it is running;
        // otherwise the page could show words about another gateway.
        if (!here() && Gateway::lookingFor(_address)) return Gateway::status();
        if (unplaced()) {
            return KitText("This gateway came by a QR code and has not been found near this phone "
                           "yet. Hold the phone by it, tap \"Find gateways nearby\" under "
                           "Gateways, tap it in the list and say that it is this one.");
        }
        if (here()) return Gateway::status(); // the connection's own words, already looked up
        // Said where the user acted too, not only on Home.
        if (refused()) return KitText("The gateway refused the key.");
        return std::nullopt;
    case This:
        return KitText("A gateway is built into one e-bike or e-scooter. That vehicle's charging "
                       "port is the one the gateway switches, and the first screen is about it.");
    case Vehicle:
        return KitText("Sharing shows a QR code that another phone's Kerbsentinel scans: it holds "
                       "the key, and the vehicle's details.");
    case Key:
        // The factory key is a build setting: the footnote names the one this app was built with.
        return KitFormat(
            KitText("The gateway only obeys commands sent with its key, and each gateway has "
                    "its own. \"On this phone only\" is for a gateway whose key was already "
                    "changed. A gateway forgets a changed key when it loses power: its key is "
                    "then %@ again."),
            {ProtocolDefaultKey});
    case Firmware:
        // The status text replaces the explanation only while this gateway is connected and its
        // last answer contains these three capitals somewhere. The search is case-sensitive.
        if (connected() && Gateway::statusAnswer().find("OTA") != std::string::npos)
            return Gateway::status();
        return KitText("Turns the gateway's WiFi on for 10 minutes, so that it can fetch new "
                       "firmware or take it from a computer on the same network. The gateway also "
                       "does this by itself for 10 minutes each time it gets power.");
    case Forget:
        return KitText("Forgets the gateway on this phone: its name, its key and its vehicles. "
                       "The gateway itself is not changed.");
    default:
        return std::nullopt;
    }
}

Row GatewayScreen::cell(int section, int row) {
    const nlohmann::json* record = gateway();
    // A blank row stands in when the record is gone. Everything below passes the record on without
    // testing it again.
    if (!record) return Row::row();
    // Read once per row, so that the icon, the colour and the wording of one row cannot disagree
    // about the link.
    const bool live = connected();
    // These two colours serve the rows that work only over the link, changing the key on the
    // gateway and the firmware update: tinted while connected, grey otherwise.
    const QColor activeIcon = live ? PartsTint() : UiSystemGray();
    const QColor activeTitle = live ? PartsTint() : UiTertiaryLabel();

    switch (section) {
    case Connection:
        if (lostRow() && row == 0) {
            const std::optional<std::string> next = PartsNextSearch(_address);
            // The title can be dereferenced because lostRow() has just found it to have a value.
            // The subtitle is optional and is left out when there is no text about a next search.
            Row lost = Row::row()
                           .icon("antenna.radiowaves.left.and.right", UiSystemOrange())
                           .title(*PartsLostLinkTitle(_address));
            if (next) lost.subtitle(*next);
            return lost;
        }
        // Two states share this label: the link is at this gateway and still connecting, or a
        // search for it runs without a link. tap() tells them apart, ending the first with
        // disconnect() and the second with cancelLooking().
        if ((here() && Gateway::connecting()) || (!live && Gateway::lookingFor(_address))) {
            return Row::row()
                .icon("xmark", UiSystemGray())
                .title(KitText("Cancel connecting"))
                .titleColour(UiLabelColour());
        }
        if (unplaced()) {
            // Tapped, it is looked for near the phone.
            return Row::row()
                .icon("magnifyingglass", UiSystemGray())
                .title(KitText("Not found near this phone yet"))
                .titleColour(UiSecondaryLabel());
        }
        if (live) {
            return Row::row()
                .icon("power", UiSystemRed())
                .title(KitText("Disconnect"))
                .titleColour(UiSystemRed());
        }
        if (refused()) {
            return Row::row()
                .icon("key.fill", PartsTint())
                .title(KitText("Enter the key"))
                .titleColour(PartsTint());
        }
        return Row::row()
            .icon("antenna.radiowaves.left.and.right", PartsTint())
            .title(KitText("Connect"))
            .titleColour(PartsTint());

    case This: {
        if (row == 0) {
            return Row::row()
                .icon("pencil", UiSystemGray())
                .title(KitText("Name"))
                .value(Fleet::name(record))
                .arrow();
        }
        if (row == 1) {
            const std::string host = Fleet::host(record);
            return Row::row()
                .icon(PartsIcon(host.empty() ? std::nullopt
                                             : std::optional(Fleet::kind(record, host))),
                      host.empty() ? UiSystemGray() : PartsTint())
                .title(KitText("Built into"))
                .value(host.empty() ? KitText("Not said") : host)
                .arrow();
        }
        const std::string mac = Str(record, "mac");
        return Row::row()
            .icon("touchid", UiSystemGray())
            .title(KitText("Address"))
            .value(mac.empty() ? "…" + KitShortAddress(_address) : mac);
    }

    case Vehicle:
        if (row == 0) {
            // One number for both lists: 2 photos and 3 details show as 5. Zero leaves the value
            // blank, whereas the schedule row below says "None".
            const std::size_t count = Fleet::photos(record).size() + Fleet::details(record).size();
            return Row::row()
                .icon("camera.fill", PartsTint())
                .title(KitText("Photos and details"))
                .value(count == 0 ? std::string() : KitFormat("%lu", {count}))
                .arrow();
        }
        if (row == 1) {
            const std::size_t windows = Fleet::schedule(record).size();
            return Row::row()
                .icon("clock.fill", UiSystemGreen())
                .title(KitText("Charging schedule"))
                .value(windows == 0 ? KitText("None") : KitFormat("%lu", {windows}))
                .arrow();
        }
        return Row::row()
            .icon("qrcode", UiSystemOrange())
            .title(KitText("Share with a QR code"))
            .arrow();

    case Key:
        if (row == 0) {
            const std::string key = Fleet::key(record);
            // _keyShown is set by showKey() and cleared again by its timer, so the digits appear
            // only in reloads between the two.
            return Row::row()
                .icon("key.fill", UiSystemGray())
                .title(KitText("Key on this phone"))
                .value(_keyShown ? key : Masked(key));
        }
        if (row == 1) {
            return Row::row()
                .icon("iphone", PartsTint())
                .title(KitText("Change on this phone only"))
                .titleColour(PartsTint());
        }
        // This row keeps its place without a link, so the row numbers in canTap() and tap() stay
        // the same. The title then says what is needed, and canTap() refuses the tap.
        return Row::row()
            .icon("cpu", activeIcon)
            .title(live ? KitText("Change on the gateway")
                        : KitText("Connect to change it on the gateway"))
            .titleColour(activeTitle);

    case Firmware:
        return Row::row()
            .icon("wifi", activeIcon)
            .title(live ? KitText("Firmware update over WiFi")
                        : KitText("Connect to update the firmware"))
            .titleColour(activeTitle);

    default:
        return Row::row()
            .icon("trash.fill", UiSystemRed())
            .title(KitText("Forget this gateway"))
            .titleColour(UiSystemRed());
    }
}

bool GatewayScreen::canTap(int section, int row) {
    switch (section) {
    case Connection:
        // Only the notice refuses taps. Without a lost link, row 0 is the action row and has to
        // accept them.
        return !(lostRow() && row == 0);
    case This:
        // Row 2 is the address, which is there to be read; tap() has no action for it.
        return row != 2;
    case Key:
        // A tap on the key shows it for a moment; the change on the gateway needs the link.
        return row != 2 || connected();
    case Firmware:
        return connected();
    default:
        return true;
    }
}

void GatewayScreen::tap(int section, int row) {
    nlohmann::json* record = gateway();
    // The list may have been drawn some time ago, so the record and canTap() are tested again at
    // the moment of the tap. This is also what keeps the firmware command below from being sent
    // once the link to this gateway has gone.
    if (!record || !canTap(section, row)) return;
    switch (section) {
    case Connection:
        // The state now decides, not the label last drawn. A link to this gateway is ended first,
        // then a search, then a refusal leads to the key prompt, and only if none of these holds
        // does a new connection start. When the link is at another gateway, connected() is false
        // here, so the tap can reach switchTo() and move the link over.
        if (connected() || (here() && Gateway::connecting())) {
            Gateway::disconnect();
        } else if (Gateway::lookingFor(_address)) {
            Gateway::cancelLooking();
        } else if (refused()) {
            enterKey();
        } else {
            Gateway::switchTo(_address);
        }
        return;
    case This:
        if (row == 0) rename();
        if (row == 1) chooseHost(record);
        return;
    case Vehicle:
        if (row == 0) push(new HostScreen(_address));
        if (row == 1) push(new ScheduleScreen(_address));
        if (row == 2) push(new ShareScreen(_address));
        return;
    case Key:
        if (row == 0) showKey();
        if (row == 1) askKey(false);
        if (row == 2) askKey(true);
        return;
    case Firmware:
        Gateway::send("ota_on");
        return;
    default:
        forget();
    }
}

// Takes charge of the new screen whatever happens: it goes to the navigation stack, or is deleted
// when there is none. Callers can therefore pass a fresh object without checking first.
void GatewayScreen::push(UiScreen* screen) {
    if (UiNavigation* navigation = navigationController()) {
        navigation->push(screen, true);
    } else {
        delete screen;
    }
}

// ---- Name and host ----

void GatewayScreen::rename() {
    KitAsk(KitTop(), KitText("Name"), KitText("What this phone calls the gateway."),
           KitText("Name"), Fleet::name(gateway()), KitText("Save"), false,
           [self = QPointer(this), address = _address](const std::string& name) {
               Fleet::rename(address, name);
               if (self) self->setTitle(Fleet::name(Fleet::gateway(address)));
               Gateway::changed();
           });
}

void GatewayScreen::chooseHost(const nlohmann::json* record) {
    const Fleet::Pairs vehicles = Fleet::vehicles(record);
    if (vehicles.empty()) {
        // With nothing to choose from, an alert explains the next step. Its wording depends on
        // whether the user still has to connect before registering a vehicle.
        KitAlert(KitTop(), KitText("No vehicle is registered yet"),
                 Gateway::connected() && Gateway::at(_address)
                     ? KitText("Register the e-bike or e-scooter it is built into, under "
                               "Vehicles. Then choose it here.")
                     : KitText("Connect to the gateway and register the e-bike or e-scooter it "
                               "is built into, under Vehicles. Then choose it here."));
        return;
    }
    // The names are copied because the record is valid only until the store changes, and the
    // choice is made later.
    std::vector<std::string> names;
    for (const auto& vehicle : vehicles)
        names.push_back(vehicle.first);
    std::vector<std::string> titles = names;
    // This title comes after all the names, so its index equals names.size(). With two vehicles, 0
    // and 1 pick a vehicle and 2 clears the choice by storing an empty name. A negative index
    // leaves everything as it was.
    titles.push_back(KitText("Not said"));
    KitChoose(KitTop(), KitText("Built into"), std::nullopt, titles,
              [address = _address, names](int index) {
                  if (index < 0) return;
                  const bool vehicle = index < static_cast<int>(names.size());
                  Fleet::setHost(address, vehicle ? names[index] : std::string());
                  Gateway::changed();
              });
}

// ---- The key ----

void GatewayScreen::showKey() {
    _keyShown = true;
    // Each tap takes a new number, and its timer hides the key only if no later tap has come. With
    // a tap at 0 s and another at 3 s, the first timer fires at 5 s, finds 2 instead of its own 1
    // and does nothing; the second hides the key at 8 s. A bare flag would cut the second showing
    // short.
    const std::uint64_t showing = ++_keyShowing;
    reload();
    KitAfter(
        [self = QPointer(this), showing] {
            if (!self || self->_keyShowing != showing) return;
            self->_keyShown = false;
            self->reload();
        },
        KeyShownSeconds);
}

void GatewayScreen::askKey(bool onGateway) {
    if (onGateway && !connected()) return;
    PartsAskKey(KitTop(),
                onGateway ? KitText("Change on the gateway") : KitText("Change on this phone only"),
                KitText("Key (6-10 digits)"), KitText("Enter Key"), Fleet::key(gateway()),
                KitText("Save"),
                [self = QPointer(this), address = _address, onGateway](const std::string& key) {
                    // The choice for this phone writes to the store without needing a link. The
                    // other branch sends the key to the gateway and does not write it to the store
                    // here; if the link has gone or moved by then, neither happens.
                    if (!onGateway) {
                        Fleet::setKey(address, key);
                    } else if (Gateway::connected() && Gateway::at(address)) {
                        // Only to this gateway: the link may have moved on while the prompt was
                        // open.
                        Gateway::setKeyOnGateway(key);
                    }
                    if (self) self->reload();
                });
}

void GatewayScreen::enterKey() {
    PartsAskKey(KitTop(), KitText("Enter the key"),
                KitFormat(KitText("%@ refused the key this phone has for it. Enter that "
                                  "gateway's key."),
                          {Fleet::name(gateway())}),
                KitText("Enter Key"), "", KitText("Connect"),
                [address = _address](const std::string& key) {
                    // The gateway may have been forgotten while the prompt was open. The key is
                    // then dropped and no connection is started.
                    if (!Fleet::gateway(address)) return;
                    // Stored before connecting: switchTo() gets only the address, so the new key
                    // has to be in the record by then, or the refused one would still be there.
                    Fleet::setKey(address, key);
                    Gateway::switchTo(address);
                });
}

// ---- Forgetting ----

void GatewayScreen::forget() {
    KitConfirm(KitTop(), KitFormat(KitText("Forget %@?"), {Fleet::name(gateway())}),
               KitText("Its name, its key and its vehicles are removed from this phone."),
               KitText("Forget"), true, [self = QPointer(this), address = _address] {
                   // Forgetting does not depend on the page, which may have closed while the
                   // question was open. If it is still in a stack it leaves it afterwards, since
                   // without a record it has no sections to show.
                   Gateway::forget(address);
                   if (self && self->navigationController())
                       self->navigationController()->pop(true);
               });
}
