/*
 * Plays a fixed list of user actions on the running app, saves a picture of the window for the
 * steps and ends the process with an exit code that tells whether all of them worked. next() takes
 * the first step off the list, acts it out and hands it to wait(), which polls its condition from
 * timers, takes the picture and calls next() again, so the event loop keeps running between
 * checks. The steps share one app and one fleet: each starts from the screen and data the step
 * before left, so their order matters. The first step that runs out of time ends the tour. Beside
 * the pictures, a log records each change of the gateway's status with the step it came in.
 */
#include "app/Tour.h"

#include "fleet/Fleet.h"
#include "fleet/Reads.h"
#include "kit/Dialogs.h"
#include "kit/TapControl.h"
#include "link/Gateway.h"
#include "platform/Notifications.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/Tabs.h"
#include "qr/CameraScreen.h"
#include "qr/CodeView.h"
#include "qr/Encoder.h"
#include "screens/GatewaysScreen.h"
#include "screens/HostScreen.h"
#include "screens/PhotoScreen.h"
#include "screens/PictureChooser.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTextStream>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

namespace {

// The gateway another phone shares in the tour: the demo's courtyard gateway, with the key its
// owner gave it, as that phone knew it (under an address of its own).
constexpr const char* SharedCode =
    R"(KS1:{"a":"3C5A7E90-1B2D-4F6A-8C0E-2D4F6A8C0E11","n":"Courtyard","k":"246810",)"
    R"("h":"m0robot X2 0932","t":"scooter","d":[["Colour","Anthracite"],["Frame","X2-0932-55"]]})";
// The identifier under which this phone finds the courtyard gateway. It differs from the address
// in SharedCode, so the app cannot match the two by itself, and step 10 expects it to ask.
constexpr const char* CourtyardIdentifier = "0B7E44D2-9C1A-4F3B-B2E8-5D6C7A8B9C02";

// The condition is checked before the time, so 0 seconds suits a step whose condition holds at
// once. A picture's name is also its file name, so it must be unique in the list.
struct Step {
    QString name;               // the picture's name
    std::function<void()> act;  // what the user does
    std::function<bool()> done; // when the step has shown what it should (checked often)
    double seconds;             // how long it may take
};

// Timers, the status observer and the steps all hold `this`, and nothing here takes them back: the
// object must stay where it is until the process ends.
class Tour {
public:
    explicit Tour(const QString& folder) : _folder(folder) {
        // The folder comes first, since opening a file for writing does not create the folders
        // above it.
        QDir().mkpath(folder);
        _log.setFileName(folder + QStringLiteral("/status.log"));
        _log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        Notifications::observe(GatewayChanged, [this] { logStatus(); });
        // This only stores the functions; no screen is touched before next() runs the first one.
        _steps = steps();
    }

    void start() {
        // Half a second of event loop lets the window come up before the first step looks at it.
        QTimer::singleShot(500, [this] { next(); });
    }

private:
    // Null unless the window's root is the tabs and the selected tab is a navigation stack, the
    // layout the steps count on.
    static UiNavigation* Stack() {
        auto* tabs = dynamic_cast<UiTabs*>(UiAppWindow()->rootScreen());
        return tabs ? dynamic_cast<UiNavigation*>(tabs->selectedScreen()) : nullptr;
    }

    // Takes the bottom screen of the stack, not the top one, so it finds the gateways' list also
    // while other screens lie over it.
    static GatewaysScreen* Screen() {
        UiNavigation* stack = Stack();
        return stack ? dynamic_cast<GatewaysScreen*>(stack->screens().front()) : nullptr;
    }

    // Taps the button of the top alert or action sheet that has the title.
    static bool Answer(const std::string& title) {
        // Only the topmost screen is looked at. The steps ignore the result: when the title is not
        // there nothing is tapped, and the step then fails on its own condition once its time is
        // up.
        auto* alert = dynamic_cast<UiAlertScreen*>(KitTop());
        if (!alert) return false;
        for (std::size_t i = 0; i < alert->actions().size(); ++i) {
            if (alert->actions()[i].title == title) {
                alert->tapAction(static_cast<int>(i));
                return true;
            }
        }
        return false;
    }

    // Titles are compared whole and in English, so a changed wording or another language on the
    // screen stops the tour at the step that waits for it.
    static bool ShowsAlert(const std::string& title) {
        auto* alert = dynamic_cast<UiAlertScreen*>(KitTop());
        return alert && alert->alertTitle() == title;
    }

    // The row of the found gateway with the identifier, among the nearby rows.
    static int FoundRow(const std::string& identifier) {
        const auto fresh = Screen()->fresh();
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            // Row 0 of the section is the one that starts finding (steps 02 and 09 tap it), so the
            // gateway at index 2 is in row 3. No row is -1, which step 09 tells apart with `> 0`.
            if (fresh[i].first == identifier) return static_cast<int>(i) + 1;
        }
        return -1;
    }

    std::deque<Step> steps() {
        std::deque<Step> list;
        list.push_back({"01-gateways", [] {}, [] { return true; }, 0});
        list.push_back({"02-finding", [] { Screen()->tap(1, 0); },
                        [] { return Gateway::finding() && !Gateway::found().empty(); }, 3});
        list.push_back({"03-found", [] {}, [] { return !Gateway::finding(); }, 8});
        list.push_back({"04-connected-to-the-nearest", [] { Screen()->tap(1, 1); },
                        [] { return Gateway::connected() && Gateway::listed(); }, 20});
        list.push_back(
            {"05-share-code-of-another-phone", [this] { showCode(); }, [] { return true; }, 0});
        list.push_back({"06-scanner", [] { Screen()->tap(2, 0); },
                        [] { return dynamic_cast<CameraScreen*>(Stack()->topScreen()) != nullptr; },
                        3});
        list.push_back({"07-add-the-shared-gateway",
                        [this] {
                            // Step 06 ended only once the camera screen was on top, so the cast
                            // finds it here. The picture that showCode() saved is read in place of
                            // a live camera image, so both must use the same file name.
                            auto* camera = dynamic_cast<CameraScreen*>(Stack()->topScreen());
                            camera->openPicture(_folder + "/05-share-code-of-another-phone.png");
                        },
                        [] { return ShowsAlert("Add Courtyard?"); }, 10});
        list.push_back({"08-added-not-found-yet", [] { Answer("Add"); },
                        [] { return !Fleet::unplacedGateways().empty(); }, 3});
        list.push_back({"09-finding-again", [] { Screen()->tap(1, 0); },
                        [] { return FoundRow(CourtyardIdentifier) > 0; }, 8});
        list.push_back({"10-which-gateway-is-this",
                        [] { Screen()->tap(1, FoundRow(CourtyardIdentifier)); },
                        [] { return ShowsAlert("Which gateway is this?"); }, 3});
        list.push_back({"11-placed-and-connected", [] { Answer("Courtyard (m0robot X2 0932)"); },
                        [] {
                            // Being connected is not enough, as the connection of step 04 could
                            // still be the one standing: the address must be the courtyard
                            // gateway's, and no added gateway may be left without its place.
                            const auto& address = Gateway::address();
                            return Gateway::connected() && address &&
                                   *address == CourtyardIdentifier &&
                                   Fleet::unplacedGateways().empty();
                        },
                        20});
        // The photo steps go last because they work on whichever gateway is current by then.
        for (Step& step : photoSteps())
            list.push_back(std::move(step));
        return list;
    }

    // ---- Photos of the host vehicle ----

    static HostScreen* Host() { return dynamic_cast<HostScreen*>(Stack()->topScreen()); }
    static PhotoScreen* Photo() { return dynamic_cast<PhotoScreen*>(Stack()->topScreen()); }
    static std::string CurrentAddress() { return Str(Fleet::current(), "address"); }
    static std::size_t Photos() { return Fleet::photos(Fleet::current()).size(); }
    // Unlike Host() and Photo(), which look in the tab's stack, this looks for a navigation stack
    // on top of everything, with the chooser as its top screen.
    static PictureChooser* Chooser() {
        auto* stack = dynamic_cast<UiNavigation*>(KitTop());
        return stack ? dynamic_cast<PictureChooser*>(stack->topScreen()) : nullptr;
    }

    // The photo the tour takes of the host's type plate, in a pictures folder of its own.
    QString typePlate() {
        const QString folder = _folder + QStringLiteral("/pictures");
        QDir().mkpath(folder);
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
        // The fixed name makes a second run into the same folder overwrite the picture, so the
        // folder still holds the single one that p3 waits for.
        plate.save(folder + QStringLiteral("/type-plate.jpg"), "jpeg", 92);
        return folder;
    }

    // The host's page of the current gateway: a photo of its type plate from the phone's
    // pictures, opened large, zoomed, its serial number written down, then deleted.
    std::deque<Step> photoSteps() {
        std::deque<Step> list;
        list.push_back({"p1-host", [] { Stack()->push(new HostScreen(CurrentAddress()), true); },
                        [] { return Host() != nullptr; }, 3});
        list.push_back({"p2-add-a-photo", [] { Host()->addPhoto(); },
                        [] { return ShowsAlert("Add a photo"); }, 3});
        list.push_back({"p3-pictures",
                        [this] {
                            Answer("Choose from the phone's photos");
                            _pictures = typePlate();
                        },
                        [this] {
                            if (!Chooser()) return false;
                            // This check also acts: the chooser may appear some time after the
                            // tap, so it is sent to the tour's folder from here, and only while it
                            // shows another one, not again at every check.
                            if (Chooser()->folder() != _pictures.toStdString())
                                Chooser()->open(_pictures.toStdString());
                            return Chooser()->paths().size() == 1;
                        },
                        5});
        list.push_back({"p4-photo-in-the-strip",
                        [this] {
                            // The host may have photos already, so the count is taken before
                            // choosing: with 2 before, p4 waits for 3 and p10 for 2 again.
                            _photos = Photos();
                            Chooser()->choose(0);
                        },
                        [this] { return Photos() == _photos + 1 && Host(); }, 10});
        list.push_back(
            {"p5-photo-large", [] { Tap("Photo"); }, [] { return Photo() != nullptr; }, 3});
        list.push_back({"p6-zoomed",
                        [] {
                            UiZoomView* zoom = Photo()->zoomView();
                            if (zoom)
                                zoom->setZoom(2.5,
                                              QPointF(zoom->width() * 0.4, zoom->height() * 0.45));
                        },
                        [] { return Photo()->zoomView() && Photo()->zoomView()->zoom() > 2; }, 3});
        list.push_back(
            {"p7-serial-number-written-down",
             [] {
                 // Typed in small letters but expected in capitals below, so the step passes only
                 // when the number is stored in capitals.
                 Photo()->field()->setText(QStringLiteral("sn 4821-ks-0932"));
                 Photo()->save();
             },
             [] { return Fleet::detail(Fleet::current(), "Serial number") == "SN 4821-KS-0932"; },
             3});
        list.push_back({"p8-details-of-the-host", [] { Stack()->pop(true); },
                        [] { return Host() != nullptr; }, 3});
        list.push_back({"p9-delete-the-photo",
                        [] {
                            Tap("Photo");
                            if (Photo()) Photo()->remove();
                        },
                        [] { return ShowsAlert("Delete this photo?"); }, 3});
        list.push_back({"p10-photo-deleted", [] { Answer("Delete"); },
                        [this] { return Photos() == _photos && Host(); }, 3});
        return list;
    }

    // Taps the control labelled with the text on the top screen of the tab.
    static void Tap(const std::string& label) {
        // Searches the whole tree of the top screen and triggers the first visible match directly,
        // without a mouse event. With no match nothing happens, and the step's condition runs out
        // of time.
        for (auto* control : Stack()->topScreen()->view()->findChildren<KitTapControl*>()) {
            if (control->accessibleName().toStdString() == label && control->isVisible()) {
                control->tapped();
                return;
            }
        }
    }

    // The other phone's screen: its share code, drawn as the share page draws it.
    void showCode() {
        // 177 is the side of the largest QR code, so the buffer holds any result; it is then cut
        // to the side the encoder returns, for example 37 * 37 = 1369 cells.
        std::vector<std::uint8_t> matrix(177 * 177);
        const std::string code = SharedCode;
        const int side = QrEncode(reinterpret_cast<const std::uint8_t*>(code.data()),
                                  static_cast<long>(code.size()), matrix.data());
        matrix.resize(static_cast<std::size_t>(side) * side);
        CodeView view(side, matrix);
        view.resize(390, 390);
        view.grab().save(_folder + "/05-share-code-of-another-phone.png");
        // The code was saved under this step's own picture name, so the usual picture of the
        // window would overwrite it.
        _skipPicture = true;
    }

    void next() {
        if (_steps.empty()) return finish(true);
        Step step = std::move(_steps.front());
        _steps.pop_front();
        // Set before the action, so that a status change during it is logged under this step.
        _current = step.name;
        step.act();
        // Started after the action, so the time the action itself takes does not count against the
        // step.
        _clock.start();
        wait(std::move(step));
    }

    void wait(Step step) {
        if (step.done()) {
            // Let the screen settle (a toast, a rebuilt list) before the picture.
            QTimer::singleShot(700, [this, name = step.name] {
                picture(name);
                next();
            });
            return;
        }
        // Reached only when the condition does not hold, so a step that becomes ready late but
        // before this check still passes. With 3 seconds, the first check after 3000 ms fails it.
        if (_clock.elapsed() > step.seconds * 1000) {
            picture(step.name + "-failed");
            _failed = step.name;
            return finish(false);
        }
        // The step moves into the timer's function and out again at the next check, which is why
        // the lambda is mutable.
        QTimer::singleShot(100,
                           [this, step = std::move(step)]() mutable { wait(std::move(step)); });
    }

    void picture(const QString& name) {
        // Reads and clears the flag in one go, so just one picture is left out.
        if (std::exchange(_skipPicture, false)) return;
        UiAppWindow()->grab().save(_folder + "/" + name + ".png");
    }

    void logStatus() {
        const QString status = QString::fromStdString(Gateway::status());
        // The notice can come without a new status text; only a changed one gets a line.
        if (status == _lastStatus) return;
        _lastStatus = status;
        QTextStream(&_log) << QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz"))
                           << "  [" << _current << "]  " << status << "\n";
        // The temporary stream hands its text to the file at the end of its statement; flushing
        // then puts each line on the disk, where it stays even if the app ends abruptly.
        _log.flush();
    }

    void finish(bool ok) {
        QTextStream out(stdout);
        if (ok) {
            out << "The tour went through every step. Pictures and the status log: " << _folder
                << "\n";
        } else {
            out << "The tour stopped at step " << _failed
                << ". Pictures and the status log: " << _folder << "\n";
        }
        out.flush();
        // Asks the event loop to end with 0 or 1, so a script can tell the outcome. No timer of
        // the tour is pending by now.
        QCoreApplication::exit(ok ? 0 : 1);
    }

    QString _folder;
    QFile _log;
    std::deque<Step> _steps;
    QElapsedTimer _clock;
    QString _current;
    QString _lastStatus;
    QString _failed;
    bool _skipPicture = false;
    QString _pictures;       // the tour's pictures folder
    std::size_t _photos = 0; // the host's photos before the tour added one
};

} // namespace

// Returns at once: the steps run later, from the event loop, and need the app's window to exist by
// then. The static pointer keeps the tour alive after the return.
void AppStartTour(const QString& folder) {
    static std::unique_ptr<Tour> tour;
    tour = std::make_unique<Tour>(folder);
    tour->start();
}
