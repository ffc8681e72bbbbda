#include "screens/ShareScreen.h"

#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "kit/CodeView.h"
#include "kit/Parts.h"
#include "kit/Row.h"
#include "kit/Views.h"
#include "platform/Device.h"
#include "ui/Application.h"
#include "ui/Colours.h"
#include "qr/Encoder.h"
#include "texts/Text.h"
#include "texts/Visible.h"

#include <cstdint>
#include <vector>

namespace {

// The encoder's output: room for the largest symbol, shared by every page build (one at a time,
// on the main thread).
std::uint8_t CodeDark[QrMaxSide * QrMaxSide];

const char* const Warning = KitNoop(
    "Whoever scans this code, or a picture of it, can lock, unlock and charge through this "
    "gateway. Show it only to someone you would give the key. Change the key on the gateway's "
    "page to shut out those who had it.");

} // namespace

ShareScreen::ShareScreen(std::string address) : _address(std::move(address)) {
    setTitle(KitText("Share"));
}

// The notification handlers hold a bare `this`, so they must be removed before the object goes.
// After disappear() both calls do nothing: the tokens are empty and _bright is false.
ShareScreen::~ShareScreen() {
    stopObserving();
    dim();
}

// ---- Brightness ----

void ShareScreen::brighten() {
    // A second call would otherwise remember the raised 1.0 as the phone's own brightness, and
    // dim() would then leave the screen at full.
    if (_bright) return;
    _brightnessBefore = Device::Main().brightness();
    Device::Main().setBrightness(1.0);
    _bright = true;
}

void ShareScreen::dim() {
    if (!_bright) return;
    Device::Main().setBrightness(_brightnessBefore);
    _bright = false;
}

void ShareScreen::appear() {
    brighten();
    // Appearing twice without a disappear between would overwrite the tokens, and the earlier
    // observers could no longer be removed.
    stopObserving();
    _resign = Notifications::observe(UiApplicationWillResignActive, [this] { dim(); });
    _active = Notifications::observe(UiApplicationDidBecomeActive, [this] { brighten(); });
}

void ShareScreen::disappear() {
    stopObserving();
    dim();
}

void ShareScreen::stopObserving() {
    if (_resign) Notifications::remove(*_resign);
    if (_active) Notifications::remove(*_active);
    _resign.reset();
    _active.reset();
}

// ---- The page ----

void ShareScreen::fill(UiStack* column) {
    const nlohmann::json* record = Fleet::gateway(_address);
    // A gateway forgotten in the meantime leaves the page empty.
    if (!record) return;

    // The code, as the other phone will read it.
    const std::optional<std::string> code = Fleet::share(record);
    CodeView* codeView = nullptr;
    if (code && !code->empty()) {
        const int side = QrEncode(reinterpret_cast<const std::uint8_t*>(code->data()),
                                  static_cast<long>(code->size()), CodeDark);
        // A side outside 1 to QrMaxSide gives no symbol; the page is then built without one and
        // the rows still appear.
        if (side >= 1 && side <= QrMaxSide) {
            // The symbol is copied out because the next build writes over CodeDark. A side of 21
            // takes the first 441 bytes.
            codeView =
                new CodeView(side, std::vector<std::uint8_t>(CodeDark, CodeDark + side * side));
            codeView->setObjectName("shareCode");
        }
    }
    // The `shared` pointer below points into this optional, so it must stay in scope until the
    // last row is built. Without a code, or with one that does not decode, `shared` is null and
    // the address row falls back to _address.
    const std::optional<nlohmann::json> payload = code ? Fleet::shared(*code) : std::nullopt;
    const nlohmann::json* shared = payload ? &*payload : nullptr;

    // The top card: name, instruction and the code.
    const std::string host = Fleet::host(record);
    const std::string instruction =
        host.empty() ? KitText("Let the other phone scan this code in Kerbsentinel: Gateways, "
                               "then \"Scan a shared gateway\".")
                     : KitFormat(KitText("In %@. Let the other phone scan this code in "
                                         "Kerbsentinel: Gateways, then \"Scan a shared gateway\"."),
                                 {host});
    UiStack* top = KitVStack({KitBoldLabel(Fleet::name(record), UiTextStyle::Title1),
                              KitLabel(instruction, UiTextStyle::Callout, UiSecondaryLabel())},
                             4);
    if (codeView) {
        PartsGap(top, 18);
        top->addArrangedSubview(codeView);
    }
    column->addArrangedSubview(KitPanel(top, PartsCard, 20));

    // What the code holds.
    column->addArrangedSubview(PartsHeading(KitText("What the code holds")));
    // A code always carries an address ("a"); a placed gateway's is its "mac".
    const std::string address = shared ? Str(shared, "a") : _address;
    std::vector<QWidget*> rows = {
        Row::row()
            .icon("key.fill", UiSystemOrange())
            .title(KitText("The gateway's key"))
            .value(Fleet::key(record))
            .view(nullptr),
        Row::row()
            .icon(PartsGateway, UiSystemGray())
            .title(KitText("Its name and address"))
            .value(KitShortAddress(address))
            .view(nullptr),
    };
    if (!host.empty()) {
        rows.push_back(Row::row()
                           .icon(PartsIcon(Fleet::kind(record, host)), UiSystemGray())
                           .title(KitText("The vehicle it is built into"))
                           .value(host)
                           .view(nullptr));
    }
    const std::size_t details = Fleet::details(record).size();
    const std::size_t carried = Arr(shared, "d").size();
    if (details > 0) {
        // With five details all in the code the row reads "5"; with three of them in it, "3 of 5",
        // and the note further down says that not all had room.
        const std::string count = carried == details
                                      ? KitFormat("%ld", {details})
                                      : KitFormat(KitText("%1$ld of %2$ld"), {carried, details});
        rows.push_back(Row::row()
                           .icon("list.bullet", UiSystemGray())
                           .title(KitText("The vehicle's details"))
                           .value(count)
                           .view(nullptr));
    }
    column->addArrangedSubview(PartsRows(rows));

    // The warning, and what does not travel.
    column->addArrangedSubview(PartsNote(
        carried < details
            ? KitFormat("%@ %@", {KitText("Not all the details have room in one code: the first "
                                          "ones are in it."),
                                  KitText(Warning)})
            : KitText(Warning)));
    column->addArrangedSubview(
        PartsNote(KitText("Photos are not shared, and neither is the charging schedule: the other "
                          "phone gets that from the gateway.")));
}
