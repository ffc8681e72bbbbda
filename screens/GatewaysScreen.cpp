/*
 * Lists the remembered gateways, searches for others near the phone, and takes in gateways from a
 * search, a share code or a backup. prepare() filters the search results against the fleet into
 * _shown, and rows() and cell() read that copy, so it has to be renewed before a reload; the
 * remembered gateways and the link's state are read directly. A tap on a found gateway either
 * places a record that was waiting for it or adds a new one, then stops the search and moves the
 * link there. A scanned code goes through scan() and scanned(), which store it after a
 * confirmation without connecting.
 */
#include "screens/GatewaysScreen.h"

#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "kit/Dialogs.h"
#include "kit/Parts.h"
#include "kit/Toast.h"
#include "kit/Views.h"
#include "screens/BackupScreen.h"
#include "screens/CameraScreen.h"
#include "screens/GatewayScreen.h"
#include "screens/StatusLine.h"
#include "texts/Text.h"
#include "texts/Visible.h"
#include "ui/Colours.h"
#include "ui/Navigation.h"

#include <QPointer>
#include <QVBoxLayout>
#include <charconv>

namespace {

// The values are the section indexes in list order, matching the 4 that sections() returns. Shared
// is the fallback in rows(), header(), footer(), cell() and tap(), so a section added without its
// own branches would look and act like the scan row.
enum GatewaysSection { Remembered = 0, Nearby = 1, Shared = 2, Moving = 3 };

bool Here(const std::string& address) {
    return Gateway::at(address);
}

} // namespace

GatewaysScreen::GatewaysScreen() {
    setTitle(KitText("Gateways"));
}

int GatewaysScreen::signal(const GatewayFound& entry) {
    int value = 0;
    const std::string& text = entry.second;
    // from_chars leaves the value untouched when it finds no number, so the 0 set above also
    // stands for unreadable text. "-67" gives -67, while "abc" stays 0 and becomes -100, which
    // nearness() calls far.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value == 0 ? -100 : value;
}

std::string GatewaysScreen::nearness(int signal) {
    // Signals are negative, and closer to zero is stronger. -59 is very near, -60 to -79 is near,
    // and -80 or weaker is far.
    if (signal >= -59) return KitText("Very near");
    if (signal >= -79) return KitText("Near");
    return KitText("Far");
}

std::vector<GatewayFound> GatewaysScreen::fresh() const {
    std::vector<GatewayFound> entries;
    // The full count is an upper limit, since known gateways are dropped below. Nothing is sorted
    // here: the entries keep the order Gateway::found() has them in.
    entries.reserve(Gateway::found().size());
    for (const GatewayFound& entry : Gateway::found()) {
        if (!Fleet::gateway(entry.first)) entries.push_back(entry);
    }
    return entries;
}

void GatewaysScreen::prepare() {
    auto* top = new QWidget;
    // Giving the layout its widget at once installs it there, and the status line added to it
    // becomes a child of the same widget. The whole view thus hangs on top, which is handed over
    // in one piece.
    auto* layout = new QVBoxLayout(top);
    layout->setContentsMargins(PartsMargin + 16, 8, PartsMargin + 16, 0);
    layout->addWidget(PartsStatusLine());
    setTopView(top);
    // Taken once here, so that the row count and the rows of one reload come from the same list
    // even if the search finds more in between.
    _shown = fresh();
}

void GatewaysScreen::show() {
    // Has to come before the reload, which counts and draws the found gateways from _shown.
    prepare();
    reload();
}

void GatewaysScreen::disappear() {
    Gateway::stopFind();
}

// ---- Sections ----

int GatewaysScreen::rows(int section) {
    switch (section) {
    case Remembered:
        return static_cast<int>(Fleet::gateways().size());
    case Nearby:
        // Row 0 is the search row, so found entry n sits in row n + 1: three entries make four
        // rows. cell() and tapFound() subtract the one again.
        return 1 + static_cast<int>(_shown.size());
    case Moving:
        return 2;
    default:
        return 1;
    }
}

std::optional<std::string> GatewaysScreen::header(int section) {
    switch (section) {
    case Remembered:
        return KitText("Your gateways");
    case Nearby:
        return KitText("Near the phone");
    case Moving:
        return KitText("Moving to a new phone");
    default:
        return KitText("From another phone");
    }
}

std::optional<std::string> GatewaysScreen::footer(int section) {
    switch (section) {
    case Remembered:
        return Fleet::gateways().empty()
                   ? KitText("None yet. Find the ones near the phone below.")
                   : KitText("The app has a link to one gateway at a time. Each is remembered "
                             "with its own name, its own key and the vehicle it is built into.");
    case Nearby:
        return KitText("Every gateway calls itself Kerbsentinel: the end of its address tells "
                       "them apart. Hold the phone by the one you mean; the nearest is first. A "
                       "gateway must have power to be found.");
    case Moving:
        return KitText("A backup is one file holding every gateway with its key, its vehicles, "
                       "schedule, details and photos, sealed with a passphrase you choose. Keep "
                       "it where you like; restore it on the new phone.");
    default:
        return KitText("Someone who has a gateway can show it as a QR code (on the gateway's "
                       "page, \"Share with a QR code\"). Scanning it gives this phone the "
                       "gateway's key and what is known of its vehicle.");
    }
}

Row GatewaysScreen::cell(int section, int row) {
    if (section == Remembered) {
        const auto records = Fleet::gateways();
        // The rows were counted earlier. If the store has shrunk since, the row stays blank
        // instead of reading past the end.
        if (row >= static_cast<int>(records.size())) return Row::row();
        const nlohmann::json* record = records[row];
        const std::string address = Str(record, "address");
        const bool here = Here(address);
        // Being connected outranks being the current gateway: green for a live link, the tint for
        // the current record without one, grey for the rest. The current record is recognised by
        // comparing pointers into the store, not addresses.
        const QColor icon = here && Gateway::connected() ? UiSystemGreen()
                            : record == Fleet::current() ? PartsTint()
                                                         : UiSystemGray();
        const std::string host = Fleet::host(record);
        Row cell = Row::row()
                       .icon("cpu", icon)
                       .title(Fleet::name(record))
                       .bold()
                       .subtitle(host.empty() ? KitText("Vehicle not said")
                                              : KitFormat(KitText("In %@"), {host}))
                       .arrow();
        // At most one chip is shown, and a gateway that was not found yet gets its own chip before
        // the link is considered. A placed gateway that is neither connected nor connecting gets
        // none.
        if (Fleet::unplaced(record)) {
            cell.trail(PartsChip(KitText("Not found yet"), UiSystemOrange()));
        } else if (here && Gateway::connected()) {
            cell.trail(PartsChip(KitText("Connected"), UiSystemGreen()));
        } else if (here && Gateway::connecting()) {
            cell.trail(PartsChip(KitText("Connecting"), UiSystemOrange()));
        }
        return cell;
    }
    if (section == Nearby) {
        if (row == 0) {
            Row find = Row::row().icon("magnifyingglass", PartsTint());
            // While a search runs, the row only reports it; canTap() refuses a tap on it then, so
            // a second search cannot be started from here.
            if (Gateway::finding()) {
                return find.title(KitText("Looking for gateways…")).titleColour(UiSecondaryLabel());
            }
            return find.title(KitText("Find gateways nearby")).titleColour(PartsTint());
        }
        if (row - 1 >= static_cast<int>(_shown.size())) return Row::row();
        const GatewayFound& entry = _shown[row - 1];
        return Row::row()
            .icon("cpu", UiSystemGray())
            .title(KitFormat(KitText("Kerbsentinel …%@"), {KitShortAddress(entry.first)}))
            .keepEnd()
            .subtitle(nearness(signal(entry)))
            .trail(PartsChip(KitText("Add"), PartsTint()));
    }
    if (section == Moving) {
        return Row::row()
            .icon(row == 0 ? "square.and.arrow.up" : "square.and.arrow.down", PartsTint())
            .title(row == 0 ? KitText("Back up all gateways…") : KitText("Restore from a backup…"))
            .titleColour(PartsTint());
    }
    return Row::row()
        .icon("qrcode", PartsTint())
        .title(KitText("Scan a shared gateway"))
        .titleColour(PartsTint());
}

bool GatewaysScreen::canTap(int section, int row) {
    return !(section == Nearby && row == 0 && Gateway::finding());
}

void GatewaysScreen::tap(int section, int row) {
    if (section == Remembered) {
        const auto records = Fleet::gateways();
        // Checked again at the tap, for the same reason as in cell().
        if (row >= static_cast<int>(records.size())) return;
        // The page is created only once there is a stack to receive it, so nothing has to be
        // deleted otherwise.
        if (UiNavigation* navigation = navigationController())
            navigation->push(new GatewayScreen(Str(records[row], "address")), true);
    } else if (section == Nearby) {
        if (row == 0) {
            Gateway::find();
        } else {
            tapFound(row);
        }
    } else if (section == Moving) {
        if (row == 0) {
            BackupAll(this);
        } else {
            BackupRestoreFrom(this);
        }
    } else {
        scan();
    }
}

// ---- Adding and placing a gateway found nearby ----

void GatewaysScreen::tapFound(int row) {
    const auto entries = fresh();
    // Found entries start at row 1. With three entries, rows 1 to 3 are valid and row 4 is one too
    // many.
    if (row < 1 || static_cast<int>(entries.size()) < row) {
        Gateway::find(); // the entry has left the list meanwhile: look again
        return;
    }
    // A copy, because the answer to the question below comes after this method has returned and
    // its list is gone.
    const std::string address = entries[row - 1].first;
    const auto unplaced = Fleet::placeableOn(address);
    // When no remembered gateway is waiting to be placed, there is nothing to ask and the found
    // one is added straight away.
    if (unplaced.empty()) {
        addNew(address);
        return;
    }
    // Read now: the records are only valid until the store changes.
    std::vector<std::string> addresses;
    // Runs in step with addresses: the same index has to mean the same record in both, since the
    // answer brings back only an index. The vehicle in brackets helps to tell records with similar
    // names apart.
    std::vector<std::string> titles;
    for (const nlohmann::json* record : unplaced) {
        addresses.push_back(Str(record, "address"));
        const std::string host = Fleet::host(record);
        titles.push_back(host.empty() ? Fleet::name(record)
                                      : KitFormat(KitText("%@ (%@)"), {Fleet::name(record), host}));
    }
    titles.push_back(KitText("A new gateway"));
    KitChoose(KitTop(), KitText("Which gateway is this?"),
              KitText("A gateway you got by a QR code has not been found near this phone yet. If "
                      "this is it, choose it: it keeps its key and its vehicle."),
              titles, [self = QPointer(this), addresses, address](int index) {
                  // With two waiting records, 0 and 1 place one of them and 2, the extra title,
                  // adds a new gateway. A negative index or one beyond that changes nothing.
                  if (index < 0 || index > static_cast<int>(addresses.size())) return;
                  if (index == static_cast<int>(addresses.size())) {
                      if (self) {
                          self->addNew(address);
                      } else {
                          // The same steps as addNew(), without the toast and the new list, which
                          // need the screen. The user's choice thus takes effect even if the
                          // screen has closed.
                          Fleet::add(address, std::nullopt);
                          Gateway::stopFind();
                          Gateway::switchTo(address);
                      }
                      return;
                  }
                  // Comes first because what follows uses the found address: the toast looks the
                  // record up under it and the link is switched to it. Before placing, the record
                  // is still under its old address.
                  Fleet::place(addresses[index], address);
                  Gateway::stopFind();
                  if (self) {
                      self->toast(
                          KitFormat(KitText("Found %@"), {Fleet::name(Fleet::gateway(address))}));
                  }
                  Gateway::switchTo(address);
                  if (self) self->show();
              });
}

void GatewaysScreen::addNew(const std::string& address) {
    // The name is copied out of the new record at once, as the record is valid only until the
    // store changes. Adding comes before switching, so the link goes to an address the fleet
    // already knows.
    const std::string name = Fleet::name(Fleet::add(address, std::nullopt));
    Gateway::stopFind();
    toast(KitFormat(KitText("Added as %@"), {name}));
    Gateway::switchTo(address);
    show();
}

// ---- A gateway from another phone ----

void GatewaysScreen::scan() {
    CameraScreen::allowed([self = QPointer(this)] {
        // This callback may run later, so the screen and its stack are tested here, and the screen
        // again when a code has been read. Each callback has its own QPointer.
        if (!self || !self->navigationController()) return;
        self->navigationController()->push(
            CameraScreen::scan([self](const nlohmann::json& payload) {
                if (self) self->scanned(payload);
            }));
    });
}

void GatewaysScreen::scanned(const nlohmann::json& payload) {
    const std::string shared = Str(&payload, "a");
    const nlohmann::json* existing = Fleet::sharedRecord(shared);
    // Kept as a plain bool for the answer below: the record's pointer may no longer be valid by
    // then. The pointer itself is used only before the dialog opens.
    const bool update = existing != nullptr;
    // The gateway this phone is connected to keeps the key it has just accepted: a code with
    // another one (an older code, a mistake) would cut the working link.
    const bool keepKey = update && Gateway::connected() && Gateway::at(Str(existing, "address")) &&
                         Fleet::key(existing) != Str(&payload, "k");
    // Serves the wording of the question only. Whether the gateway has been seen is asked again
    // after the answer, since the search may have found it meanwhile.
    const bool near = !update && Gateway::seenNearby(shared);
    std::string name = Str(&payload, "n");
    // The name given on this phone wins over the one in the code: a gateway called "Shed" here is
    // offered as "Update Shed?" whatever the code says. The general word is used only if no name
    // is left.
    if (update) name = Fleet::name(existing);
    if (name.empty()) name = KitText("Gateway");
    const std::string host = Str(&payload, "h");
    // A detail with a blank value only removes one: it does not come along
    std::size_t details = 0;
    for (const nlohmann::json& detail : Arr(&payload, "d"))
        details += detail.is_array() && detail.size() > 1 && detail[1] != "" ? 1 : 0;

    std::string message =
        host.empty() ? KitText("A gateway with its key.")
                     : KitFormat(KitText("A gateway with its key, built into %@."), {host});
    if (details > 0) {
        message +=
            " " + KitFormat(KitText("%ld details of the vehicle come along.", details), {details});
    }
    message += " ";
    // Tested before the plain update, because keepKey is true only for updates. The other way
    // round, the user would be told that the key is replaced when it is kept.
    if (keepKey) {
        message += KitText("This phone is connected to the gateway with another key, and keeps "
                           "that key; the vehicle's details are replaced by these.");
    } else if (update) {
        message += KitText("This phone has the gateway already: its key and the vehicle's "
                           "details are replaced by these.");
    } else if (near) {
        message += KitText("It is near this phone, so it can be connected at once.");
    } else {
        message +=
            KitText("To use it, find it near the phone afterwards and say that it is this one.");
    }
    // A copy, since the scanned data is const. If the key is kept, the phone's own one is written
    // into the copy, so storing it below puts back the same key and the working link is left
    // alone.
    nlohmann::json taken = payload;
    if (keepKey) taken["k"] = Fleet::key(existing);
    KitConfirm(KitTop(), KitFormat(update ? KitText("Update %@?") : KitText("Add %@?"), {name}),
               message, update ? KitText("Update") : KitText("Add"), false,
               [self = QPointer(this), payload = std::move(taken), update] {
                   // Nothing has been stored until this point. This name hides the outer one: here
                   // it is the address the gateway was stored under, and it serves the lookups
                   // that follow. Without a value there is nothing to report, and the rest is
                   // skipped.
                   const std::optional<std::string> taken = Fleet::take(payload);
                   if (!taken) return;
                   if (Gateway::seenNearby(*taken)) Fleet::seen(*taken);
                   // Read back from the store, so the toast names the gateway as the phone now has
                   // it, which need not be the name in the question.
                   const std::string stored = Fleet::name(Fleet::gateway(*taken));
                   if (self) {
                       self->toast(update ? KitFormat(KitText("%@ updated"), {stored})
                                          : KitFormat(KitText("Added as %@"), {stored}));
                   }
                   // Outside the test for the screen, because the store has changed whether or not
                   // the screen is still there.
                   Gateway::changed();
               });
}

void GatewaysScreen::toast(const std::string& text) {
    // The toast lies on the view of the navigation stack, not on this screen. Outside a stack, no
    // toast is shown and nothing else happens.
    if (UiNavigation* navigation = navigationController()) KitToast(navigation->view(), text);
}
