#include "tour/Tour.h"

#include "Harness.h"
#include "adapters/qt/QtPrivateFiles.h"
#include "adapters/zxing/Picture.h"
#include "app/Start.h"
#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "kit/CodeView.h"
#include "kit/Dialogs.h"
#include "kit/TapControl.h"
#include "link/Gateway.h"
#include "platform/Notifications.h"
#include "protocol/Protocol.h"
#include "qr/Encoder.h"
#include "screens/BackupScreen.h"
#include "screens/CameraScreen.h"
#include "screens/FileChooser.h"
#include "screens/GatewayScreen.h"
#include "screens/GatewaysScreen.h"
#include "screens/HostScreen.h"
#include "screens/PhotoScreen.h"
#include "screens/PictureChooser.h"
#include "screens/ScheduleScreen.h"
#include "screens/ShareScreen.h"
#include "texts/Text.h"
#include "tour/TourSteps.h"
#include "tour/TourWorld.h"
#include "ui/Alert.h"
#include "ui/Animate.h"
#include "ui/Application.h"
#include "ui/ImageView.h"
#include "ui/Navigation.h"
#include "ui/Tabs.h"
#include "ui/ZoomView.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextStream>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace tour {
namespace {

// The gateway another phone shares in the tour: the demo's courtyard gateway, with the key its
// owner gave it, as that phone knew it (under an address of its own).
constexpr const char* SharedCode =
    R"(KS1:{"a":"3C5A7E90-1B2D-4F6A-8C0E-2D4F6A8C0E11","n":"Courtyard","k":"246810",)"
    R"("h":"m0robot X2 0932","t":"scooter","d":[["Colour","Anthracite"],["Frame","X2-0932-55"]]})";
// A gateway shared under the address this phone sees too (as a phone that names gateways by
// their device address shares them): the demo's street gateway, seen by the first search.
constexpr const char* StreetName = "street";

// Texts the users of the tour's world gave in their own words and that are shown as given:
// a detail label the other phone's owner typed.
const std::set<std::string> OwnTexts = {"Frame"};

// A code sharing the street gateway under the address this phone sees too, as a phone that
// names gateways by their device address shares it; the gateway has kept its factory key.
std::string StreetCode() {
    return R"(KS1:{"a":")" + Around->address(StreetName) + R"(","n":"Street","k":")" +
           ProtocolDefaultKey + R"("})";
}
// How often a step looks whether it is done, and how often a settling screen is looked at again
// (a frame), in milliseconds.
constexpr int Look = 20;
constexpr int Frame = 16;

class Tour {
public:
    explicit Tour(const QString& folder) : _folder(folder) {
        // The pictures show the user's screens: theirs alone, like the app's own files
        QtMakePrivateFolder(folder);
        _log.setFileName(folder + QStringLiteral("/status.log"));
        _log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        QtMakePrivate(_log.fileName());
        Notifications::observe(GatewayChanged, [this] { logStatus(); });
        WelcomeSteps(_steps);
        VehicleSteps(_steps);
        ControlSteps(_steps);
        OutOfRangeSteps(_steps);
        ScheduleSteps(_steps);
        VehiclePageSteps(_steps);
        sharing(_steps);
        gatewayPage(_steps);
        photos(_steps);
        gatewayKey(_steps);
        menu(_steps);
        forget(_steps);
        moving(_steps);
        // Pictures sort in the order of the story.
        int number = 0;
        for (Step& step : _steps)
            step.name =
                QStringLiteral("%1-%2").arg(++number, 2, 10, QLatin1Char('0')).arg(step.name);
    }

    void start() {
        QTimer::singleShot(0, [this] { next(); });
    }

private:
    // Another phone shares its gateway by a code: scanned, added, found nearby and placed.
    void sharing(Steps& list) {
        list.push_back({"share-code-of-another-phone",
                        [this] {
                            ShowTab(GatewaysTab);
                            showCode(SharedCode);
                        },
                        [] { return true; }, 0});
        list.push_back({"scanner", [] { Gateways()->tap(2, 0); },
                        [] { return qobject_cast<CameraScreen*>(Top()) != nullptr; }, 3});
        list.push_back({"add-the-shared-gateway",
                        [this] { qobject_cast<CameraScreen*>(Top())->openPicture(_code); },
                        [] { return ShowsAlert(KitFormat(KitText("Add %@?"), {"Courtyard"})); },
                        10});
        list.push_back({"added-not-found-yet", [] { Answer(KitText("Add")); },
                        [] { return !Fleet::unplacedGateways().empty(); }, 3});
        list.push_back({"finding-again", [] { Gateways()->tap(1, 0); },
                        [] { return FoundRow(Courtyard()) > 0; }, 8});
        list.push_back({"which-gateway-is-this", [] { TapFound("courtyard"); },
                        [] { return ShowsAlert(KitText("Which gateway is this?")); }, 3});
        list.push_back(
            {"placed-and-connected",
             [] {
                 Answer(KitFormat(KitText("%@ (%@)"), {"Courtyard", "m0robot X2 0932"}));
             },
             [] { return ConnectedTo(Courtyard()) && Fleet::unplacedGateways().empty(); }, 20});
        // A code whose address this phone has seen nearby: found at once, nothing to place.
        list.push_back({"share-code-of-a-gateway-seen-nearby", [this] { showCode(StreetCode()); },
                        [] { return true; }, 0});
        list.push_back({"scanner-again", [] { Gateways()->tap(2, 0); },
                        [] { return qobject_cast<CameraScreen*>(Top()) != nullptr; }, 3});
        list.push_back({"add-a-gateway-seen-nearby",
                        [this] { qobject_cast<CameraScreen*>(Top())->openPicture(_code); },
                        [] { return ShowsAlert(KitFormat(KitText("Add %@?"), {"Street"})); }, 10});
        list.push_back({"found-at-once", [] { Answer(KitText("Add")); },
                        [] {
                            const nlohmann::json* street =
                                Fleet::gateway(Around->address(StreetName));
                            return street && !Fleet::unplaced(street) &&
                                   qobject_cast<GatewaysScreen*>(Top()) &&
                                   !Showing("Not found yet");
                        },
                        3});
    }

    // Two gateways: Home's menu chooses between them.
    static void menu(Steps& list) {
        list.push_back(
            {"home-of-the-courtyard",
             [] {
                 ShowTab(HomeTab);
                 ScrollToTop();
             },
             [] { return Showing(std::string("m0robot X2 0932")) && Showing("Choose gateway"); },
             2});
        list.push_back({"gateway-menu", [] { Tap("Choose gateway"); },
                        [] { return UiAppWindow()->menu() != nullptr; }, 2});
        list.push_back({"home-back-in-the-garage",
                        [] {
                            Tap(KitFormat(KitText("%@ (%@)"), {Host, "Gateway 1"}));
                        },
                        [] { return ConnectedTo(Garage()) && Showing(Host); }, 20});
    }

    // ---- A gateway's own page ----

    static GatewayScreen* Page() { return qobject_cast<GatewayScreen*>(Top()); }

    // Back to the gateway's page, then the next tap once it is laid out.
    static void Back(const std::function<void()>& then) {
        Stack()->pop(false);
        UiHarness::settle();
        then();
    }

    // The row of the remembered gateway with the address, under "Your gateways".
    static int RememberedRow(const std::string& address) {
        const auto records = Fleet::gateways();
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (Str(records[i], "address") == address) return static_cast<int>(i);
        }
        return -1;
    }

    // The window's size before a step made it a landscape phone's.
    static inline QSize Before;

    // The window shows the gateway's share code, and it reads back exactly.
    static bool ShowsShareCode(const std::string& address) {
        if (!qobject_cast<ShareScreen*>(Top())) return false;
        const auto code = Fleet::share(Fleet::gateway(address));
        const auto read = QrReadPicture(UiAppWindow()->grab().toImage());
        return code && read == std::vector<std::string>{*code};
    }

    // The courtyard gateway's page, reached from the Gateways tab: its name, its vehicle, its
    // schedule and share code, and the page of its photos and details.
    static void gatewayPage(Steps& list) {
        const std::string courtyard = Courtyard();
        list.push_back({"gateway-page",
                        [courtyard] { Gateways()->tap(0, RememberedRow(courtyard)); },
                        [] { return Page() && Page()->connected(); }, 3});
        list.push_back(
            {"rename", [] { Page()->tap(1, 0); }, [] { return ShowsAlert(KitText("Name")); }, 3});
        list.push_back({"renamed",
                        [] {
                            Type("Courtyard scooter");
                            Answer(KitText("Save"));
                        },
                        [] { return Page() && Page()->title() == "Courtyard scooter"; }, 3});
        list.push_back({"built-into", [] { Page()->tap(1, 1); },
                        [] { return ShowsAlert(KitText("Built into")); }, 3});
        list.push_back({"built-into-said", [] { Answer("m0robot X2 0932"); },
                        [courtyard] {
                            return Page() &&
                                   Fleet::host(Fleet::gateway(courtyard)) == "m0robot X2 0932";
                        },
                        3});
        list.push_back({"charging-schedule-of-the-gateway", [] { Page()->tap(2, 1); },
                        [] { return qobject_cast<ScheduleScreen*>(Top()) != nullptr; }, 3});
        list.push_back({"share-page", [] { Back([] { Page()->tap(2, 2); }); },
                        [courtyard] { return ShowsShareCode(courtyard); }, 5});
        // A landscape phone with its keyboard up leaves the page 294 points: scrolled to the
        // code, the other phone's camera still reads it.
        list.push_back({"share-page-short",
                        [] {
                            Before = UiAppWindow()->size();
                            UiAppWindow()->resize(360, 294);
                            UiHarness::settle(); // laid out at the new size
                            auto* area = Top() ? Top()->view()->findChild<QScrollArea*>() : nullptr;
                            auto* code = area ? area->findChild<QWidget*>("shareCode") : nullptr;
                            if (code) area->ensureWidgetVisible(code, 0, 0);
                        },
                        [courtyard] { return ShowsShareCode(courtyard); }, 5});
        list.push_back({"photos-and-details",
                        [] {
                            UiAppWindow()->resize(Before);
                            Back([] { Page()->tap(2, 0); });
                        },
                        [] { return HostPage() != nullptr; }, 3});
    }

    // ---- Photos of the host vehicle ----

    static HostScreen* HostPage() { return qobject_cast<HostScreen*>(Top()); }
    static PhotoScreen* Photo() { return qobject_cast<PhotoScreen*>(Top()); }
    static std::size_t Photos() { return Fleet::photos(Fleet::current()).size(); }
    static PictureChooser* Chooser() {
        auto* stack = qobject_cast<UiNavigation*>(KitTop());
        return stack ? qobject_cast<PictureChooser*>(stack->topScreen()) : nullptr;
    }

    // The photo the tour takes of the host's type plate, in a pictures folder of its own.
    QString typePlate() {
        const QString folder = _folder + QStringLiteral("/pictures");
        QtMakePrivateFolder(folder);
        QImage plate(1600, 1200, QImage::Format_RGB32);
        plate.fill(QColor(58, 64, 72));
        QPainter painter(&plate);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(196, 202, 208));
        painter.setPen(QPen(QColor(40, 44, 50), 6));
        painter.drawRoundedRect(QRect(200, 250, 1200, 700), 40, 40);
        painter.setPen(QColor(30, 32, 36));
        QFont font(QStringLiteral("Inter"));
        font.setPixelSize(64);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(260, 300, 1080, 100), Qt::AlignLeft, QStringLiteral("m0robot X2"));
        font.setBold(false);
        font.setPixelSize(52);
        painter.setFont(font);
        const char* lines[] = {"SN 4821-KS-0932", "Motor 350 W  36 V", "Battery 10.4 Ah",
                               "Made 2024-03"};
        for (int i = 0; i < 4; ++i)
            painter.drawText(QRect(260, 440 + i * 110, 1080, 90), Qt::AlignLeft,
                             QString::fromLatin1(lines[i]));
        painter.end();
        plate.save(folder + QStringLiteral("/type-plate.jpg"), "jpeg", 92);
        QtMakePrivate(folder + QStringLiteral("/type-plate.jpg"));
        return folder;
    }

    // A photo of the type plate from the phone's pictures, opened large, zoomed, its serial
    // number written down, then deleted.
    void photos(Steps& list) {
        list.push_back({"add-a-photo", [] { HostPage()->addPhoto(); },
                        [] { return ShowsAlert(KitText("Add a photo")); }, 3});
        list.push_back({"pictures",
                        [this] {
                            Answer(KitText("Choose from the phone's photos"));
                            _pictures = typePlate();
                        },
                        [this] {
                            if (!Chooser()) return false;
                            if (Chooser()->folder() != _pictures.toStdString())
                                Chooser()->open(_pictures.toStdString());
                            // Its small picture drawn, not an empty square
                            return Chooser()->paths().size() == 1 &&
                                   Chooser()->thumbnailsShown() == 1;
                        },
                        5});
        list.push_back({"photo-in-the-strip",
                        [this] {
                            _photos = Photos();
                            Chooser()->choose(0);
                        },
                        [this] { return Photos() == _photos + 1 && HostPage() && PhotoDrawn(); },
                        10});
        list.push_back(
            {"photo-large", [] { TapPhoto(); }, [] { return Photo() && Photo()->zoomView(); }, 3});
        list.push_back({"zoomed",
                        [] {
                            UiZoomView* zoom = Photo()->zoomView();
                            if (zoom)
                                zoom->setZoom(2.5,
                                              QPointF(zoom->width() * 0.4, zoom->height() * 0.45));
                        },
                        [] { return Photo()->zoomView() && Photo()->zoomView()->zoom() > 2; }, 3});
        list.push_back(
            {"serial-number-written-down",
             [] {
                 // Typed on the keyboard, which the label's field writes in capitals.
                 QInputMethodEvent typed;
                 typed.setCommitString(QStringLiteral("sn 4821-ks-0932"));
                 QCoreApplication::sendEvent(Photo()->field(), &typed);
                 Photo()->save();
             },
             [] { return Fleet::detail(Fleet::current(), "Serial number") == "SN 4821-KS-0932"; },
             3});
        list.push_back({"details-of-the-host", [] { Stack()->pop(true); },
                        [] { return HostPage() != nullptr; }, 3});
        list.push_back({"delete-the-photo",
                        [] {
                            TapPhoto();
                            if (Photo()) Photo()->remove();
                        },
                        [] { return ShowsAlert(KitText("Delete this photo?")); }, 3});
        list.push_back({"photo-deleted", [] { Answer(KitText("Delete")); },
                        [this] { return Photos() == _photos && HostPage(); }, 3});
    }

    // The first photo of the strip on the Host screen, or none.
    static KitTapControl* StripPhoto() {
        for (KitTapControl* control : UiHarness::all<KitTapControl>(Top()->view())) {
            if (control->accessibleName().toStdString() == KitText("Photo") && control->isVisible())
                return control;
        }
        return nullptr;
    }

    static void TapPhoto() {
        if (KitTapControl* photo = StripPhoto()) photo->tapped();
    }

    // True when the strip's first photo is drawn: it has been stored, so it also opens large.
    static bool PhotoDrawn() {
        KitTapControl* photo = StripPhoto();
        auto* picture = photo ? photo->findChild<UiImageView*>() : nullptr;
        return picture && !picture->image().isNull();
    }

    // A new key on the gateway, and a connection with it; then its firmware update.
    static void gatewayKey(Steps& list) {
        const std::string courtyard = Courtyard();
        const std::string newKey = "1357924680";
        list.push_back({"change-the-key-on-the-gateway", [] { Back([] { Page()->tap(3, 2); }); },
                        [] { return ShowsAlert(KitText("Change on the gateway")); }, 3});
        list.push_back({"key-changed-on-the-gateway",
                        [newKey] {
                            Type(newKey);
                            Answer(KitText("Save"));
                        },
                        [courtyard, newKey] {
                            const bool confirmed = Gateway::connected() && !Gateway::keyChange() &&
                                                   Fleet::key(Fleet::gateway(courtyard)) == newKey;
                            if (confirmed && Page()) { // the key, shown for the picture
                                Page()->tap(3, 0);
                                Page()->table()->scrollToRow(3, 2);
                            }
                            return confirmed;
                        },
                        5});
        list.push_back({"disconnected", [] { Page()->tap(0, 0); },
                        [] { return !Gateway::connected() && !Gateway::connecting(); }, 5});
        // Once the first reads are through, so that the update's answer stays on the status line.
        list.push_back(
            {"connected-with-the-new-key", [] { Page()->tap(0, 0); },
             [] { return Gateway::connected() && Gateway::listed() && Gateway::schedules(); }, 20});
        list.push_back({"firmware-update-over-wifi", [] { Page()->tap(4, 0); },
                        [] {
                            const bool ready =
                                Gateway::statusAnswer().find("OTA") != std::string::npos;
                            if (ready && Page()) Page()->table()->scrollToRow(5, 0);
                            return ready;
                        },
                        5});
    }

    // Back in the garage: the courtyard gateway is forgotten from its page.
    static void forget(Steps& list) {
        const std::string courtyard = Courtyard();
        list.push_back(
            {"forget-the-courtyard-gateway",
             [courtyard] {
                 ShowTab(GatewaysTab);
                 Stack()->popToRoot(false);
                 UiHarness::settle();
                 Gateways()->tap(0, RememberedRow(courtyard));
                 UiHarness::settle();
                 Page()->table()->scrollToRow(5, 0);
                 Page()->tap(5, 0);
             },
             [] { return ShowsAlert(KitFormat(KitText("Forget %@?"), {"Courtyard scooter"})); },
             3});
        list.push_back(
            {"forgotten", [] { Answer(KitText("Forget")); },
             [] { return Fleet::gateways().size() == 2 && qobject_cast<GatewaysScreen*>(Top()); },
             3});
    }

    // ---- Moving to a new phone ----

    static FileChooser* Files() {
        auto* stack = qobject_cast<UiNavigation*>(KitTop());
        return stack ? qobject_cast<FileChooser*>(stack->topScreen()) : nullptr;
    }
    static RestoreScreen* Restoring() {
        auto* stack = qobject_cast<UiNavigation*>(KitTop());
        return stack ? qobject_cast<RestoreScreen*>(stack->topScreen()) : nullptr;
    }
    // The chooser shows the tour's own folder of backups, never the user's documents.
    bool InBackups() {
        if (!Files()) return false;
        if (Files()->folder() != _backups.toStdString()) Files()->open(_backups.toStdString());
        return true;
    }

    // The whole fleet backed up to one sealed file, everything forgotten as on a new phone, the
    // file restored, and the garage gateway connected with its restored key.
    void moving(Steps& list) {
        static const std::string passphrase = "garage and courtyard";
        list.push_back({"back-up-all-gateways",
                        [this] {
                            _backups = _folder + QStringLiteral("/backups");
                            QDir().mkpath(_backups);
                            _key = Fleet::key(Fleet::gateway(Garage()));
                            _host = Fleet::host(Fleet::gateway(Garage()));
                            _backedUp = static_cast<long>(Fleet::gateways().size());
                            Gateways()->table()->scrollToRow(3, 1);
                            Gateways()->tap(3, 0);
                        },
                        [] { return ShowsAlert(KitText("Choose a passphrase")); }, 3});
        list.push_back({"passphrase-twice",
                        [] {
                            UiAlertScreen* alert = UiHarness::alert();
                            for (QLineEdit* field : alert->textFields())
                                field->setText(QString::fromStdString(passphrase));
                            Answer(KitText("Next"));
                        },
                        [this] { return InBackups(); }, 3});
        list.push_back(
            {"backup-saved", [] { Files()->save(); },
             [this] {
                 return !QDir(_backups).entryList({QStringLiteral("*.kbackup")}).isEmpty() &&
                        !Files() &&
                        Showing(
                            KitFormat(KitText("%ld gateways backed up", _backedUp), {_backedUp}));
             },
             20});
        list.push_back({"forgotten-as-on-a-new-phone",
                        [] {
                            Gateway::disconnect();
                            // Addresses first: a record is gone once its gateway is removed
                            std::vector<std::string> addresses;
                            for (const nlohmann::json* record : Fleet::gateways())
                                addresses.push_back(Str(record, "address"));
                            for (const std::string& address : addresses)
                                Fleet::remove(address);
                            Gateway::changed();
                        },
                        [] {
                            return Fleet::gateways().empty() && !Gateway::connected() &&
                                   Showing("None yet. Find the ones near the phone below.");
                        },
                        5});
        list.push_back({"restore-from-a-backup",
                        [] {
                            Gateways()->table()->scrollToRow(3, 1);
                            Gateways()->tap(3, 1);
                        },
                        [this] { return InBackups() && Files()->paths().size() == 1; }, 3});
        list.push_back({"passphrase-of-the-backup", [] { Files()->choose(0); },
                        [] { return ShowsAlert(KitText("Passphrase of the backup")); }, 5});
        list.push_back(
            {"what-the-backup-holds",
             [] {
                 Type(passphrase);
                 Answer(KitText("Next"));
             },
             [this] {
                 return Restoring() &&
                        Showing(
                            KitFormat(KitText("%ld gateways: %ld new, %ld already here", _backedUp),
                                      {_backedUp, _backedUp, 0L}));
             },
             20});
        list.push_back({"restored", [] { Restoring()->restore(); },
                        [this] {
                            const nlohmann::json* garage = Fleet::gateway(Garage());
                            return garage && Fleet::key(garage) == _key && !Restoring() &&
                                   Fleet::host(garage) == _host;
                        },
                        3});
        list.push_back({"connected-with-the-restored-key",
                        [] {
                            ShowTab(HomeTab);
                            Gateway::switchTo(Garage());
                        },
                        [] { return ConnectedTo(Garage()); }, 20});
    }

    // The other phone's screen: its share code, drawn as the share page draws it.
    void showCode(const std::string& code) {
        std::vector<std::uint8_t> matrix(177 * 177);
        const int side = QrEncode(reinterpret_cast<const std::uint8_t*>(code.data()),
                                  static_cast<long>(code.size()), matrix.data());
        matrix.resize(static_cast<std::size_t>(side) * side);
        CodeView view(side, matrix);
        view.resize(390, 390);
        _code = _folder + "/" + _current + ".png";
        view.grab().save(_code);
        QtMakePrivate(_code);
        _skipPicture = true;
    }

    void next() {
        if (_steps.empty()) return finish(true);
        Step step = std::move(_steps.front());
        _steps.pop_front();
        _current = step.name;
        step.act();
        _clock.start();
        wait(std::move(step));
    }

    void wait(Step step) {
        if (step.done()) return settled(step.name);
        if (!Problem.isEmpty() || _clock.elapsed() > step.seconds * 1000) {
            picture(step.name + "-failed");
            _failed = step.name;
            return finish(false);
        }
        QTimer::singleShot(Look,
                           [this, step = std::move(step)]() mutable { wait(std::move(step)); });
    }

    // The picture once the screen has settled: what the step started has run its course on the
    // event loop (rebuilt lists, layouts) and nothing moves any more (a toast fading in).
    void settled(const QString& name) {
        UiHarness::settle();
        if (Moving()) {
            QTimer::singleShot(Frame, [this, name] { settled(name); });
            return;
        }
        picture(name);
        next();
    }

    static bool Moving() {
        const auto animations = UiAppWindow()->findChildren<QVariantAnimation*>();
        return std::ranges::any_of(animations, [](const QVariantAnimation* animation) {
            return animation->state() == QAbstractAnimation::Running;
        });
    }

    void picture(const QString& name) {
        if (std::exchange(_skipPicture, false)) return;
        UiAppWindow()->grab().save(_folder + "/" + name + ".png");
        QtMakePrivate(_folder + "/" + name + ".png");
    }

    void logStatus() {
        const QString status = QString::fromStdString(Gateway::status());
        if (status == _lastStatus) return;
        _lastStatus = status;
        QTextStream(&_log) << QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz"))
                           << "  [" << _current << "]  " << status << "\n";
        _log.flush();
    }

    void finish(bool ok) {
        QTextStream out(stdout);
        // In another language than English, every text the screens showed has its translation.
        std::vector<std::string> untranslated = AppUntranslatedTexts();
        std::erase_if(untranslated,
                      [](const std::string& text) { return OwnTexts.contains(text); });
        if (ok && !untranslated.empty()) {
            out << "The tour showed texts that have no translation:\n";
            for (const std::string& text : untranslated)
                out << "  " << QString::fromStdString(text) << "\n";
            _failed = QStringLiteral("untranslated-texts");
            ok = false;
        }
        if (ok) {
            out << "The tour went through every step. Pictures and the status log: " << _folder
                << "\n";
        } else {
            out << "The tour stopped at step " << _failed;
            if (!Problem.isEmpty()) out << ": " << Problem;
            out << ". Pictures and the status log: " << _folder << "\n";
        }
        out.flush();
        QCoreApplication::exit(ok ? 0 : 1);
    }

    QString _folder;
    QString _pictures;       // the tour's own pictures folder
    QString _backups;        // the tour's own folder of backups
    std::string _key;        // the garage gateway's key before everything was forgotten
    std::string _host;       // and its host
    long _backedUp = 0;      // how many gateways the backup holds
    std::size_t _photos = 0; // the host's photos before one was added
    QFile _log;
    std::deque<Step> _steps;
    QElapsedTimer _clock;
    QString _current;
    QString _lastStatus;
    QString _failed;
    bool _skipPicture = false;
    QString _code; // the picture of the other phone's share code
};

} // namespace
} // namespace tour

void TourStart(const QString& folder) {
    // Every picture shows a finished step, never one half slid in.
    UiSetTransitionsEnabled(false);
    std::string error;
    if (SimWorld* world = AppSimWorld()) {
        tour::Around = TourWorld::Simulated(*world);
    } else {
        tour::Around = TourWorld::StandIn(error);
    }
    if (!tour::Around) {
        QTextStream(stderr) << "The tour on the real Bluetooth code needs the BlueZ stand-in on "
                               "the system bus (./ks run --bluez starts one): "
                            << QString::fromStdString(error) << "\n";
        QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
        return;
    }
    static std::unique_ptr<tour::Tour> story;
    story = std::make_unique<tour::Tour>(folder);
    story->start();
}
