/*
 * Carries a backup from prompt to file, and from file to the restore screen, as a chain of
 * callbacks. BackupAll asks for a passphrase and a path, then Seal gathers, seals and writes.
 * BackupRestoreFrom hands its path to Read, which checks the header; Open asks for the passphrase,
 * and Opened shows the RestoreScreen or leads back to Open after a refusal. The starting screen
 * travels along as a QPointer, since it may close between two steps. Background work hands its
 * result to the function that follows it through a shared_ptr.
 */
#include "screens/BackupScreen.h"

#include "fleet/Fleet.h"
#include "kit/Dialogs.h"
#include "kit/Parts.h"
#include "kit/Toast.h"
#include "link/Gateway.h"
#include "platform/Crypto.h"
#include "platform/DesktopChooser.h"
#include "platform/Images.h"
#include "platform/Queue.h"
#include "platform/SecureStore.h"
#include "schedule/Clock.h"
#include "screens/FileChooser.h"
#include "texts/Text.h"
#include "ui/Alert.h"
#include "ui/Colours.h"
#include "ui/Navigation.h"

#include <QLineEdit>
#include <memory>

namespace {

// A toast on the view of the screen's navigation stack (else its own), when it is still there.
void ToastOn(const QPointer<UiScreen>& screen, const std::string& text) {
    if (!screen) return;
    UiNavigation* navigation = screen->navigationController();
    KitToast(navigation ? navigation->view() : screen->view(), text);
}

// The passphrase, wiped once the work that needs it is done.
using Secret = std::shared_ptr<std::string>;
// Copies of a Secret share one string. The deleter wipes it when the last copy goes, so a closure
// that captures the Secret keeps the passphrase alive just as long as the closure itself lives.
Secret Keep(const std::string& passphrase) {
    return Secret(new std::string(passphrase), [](std::string* text) {
        Crypto::Installed().wipe(*text);
        delete text;
    });
}

// ---- Backing up ----

void Seal(QPointer<UiScreen> from, Secret passphrase, const std::string& path) {
    // The contents are gathered here, before the background work starts, so that sealing reads its
    // own copy and not the fleet while the user goes on changing it.
    auto contents = std::make_shared<BackupContents>(BackupMake());
    const long count = static_cast<long>(contents->gateways.size());
    auto problem = std::make_shared<std::optional<std::string>>();
    ToastOn(from, KitText("Sealing the backup…"));
    // The first function leaves its outcome in `problem` and the second reads it. An empty
    // optional means the file was sealed and written.
    Queue::Main().background(
        [contents, passphrase, path, problem] {
            const std::optional<std::string> file = BackupSeal(*contents, *passphrase);
            if (!file) {
                *problem = BackupSay(BackupProblem::NoCrypto);
            } else if (!Images::Installed().write(path, *file)) {
                *problem = KitText("It could not be written to that folder. Choose another.");
            }
        },
        [from, problem, count] {
            // A failure is shown on whatever screen is on top, so it is told even when the
            // starting screen has closed. The success toast is dropped in that case.
            if (*problem) {
                KitAlert(KitTop(), KitText("The backup was not saved"), **problem);
                return;
            }
            ToastOn(from, KitFormat(KitText("%ld gateways backed up", count), {count}));
        });
}

// ---- Restoring ----

void Open(QPointer<UiScreen> from, std::shared_ptr<const std::string> file);

// The end of one attempt to open. A refusal is tested first because it alone offers another try,
// with the same bytes; other problems end the flow with an alert. Nothing is shown once the
// starting screen is gone.
void Opened(QPointer<UiScreen> from, std::shared_ptr<const std::string> file, BackupOpened opened) {
    if (!from) return;
    if (opened.problem == BackupProblem::Refused) {
        KitConfirm(KitTop(), KitText("The backup did not open"), BackupSay(opened.problem),
                   KitText("Try again"), false, [from, file] { Open(from, file); });
        return;
    }
    if (!opened.contents) {
        KitAlert(KitTop(), KitText("The backup did not open"), BackupSay(opened.problem));
        return;
    }
    // The restore screen gets a navigation stack of its own, which gives it a bar for Cancel and
    // Restore and lets it be dismissed as a whole.
    from->present(new UiNavigation(new RestoreScreen(std::move(*opened.contents))), true);
}

// Asks for the passphrase and tries it in the background. The file's bytes are shared and
// constant, so each new try from Opened reuses them without reading the file again.
void Open(QPointer<UiScreen> from, std::shared_ptr<const std::string> file) {
    BackupAskPassphrase(
        KitTop(), KitText("Passphrase of the backup"),
        KitText("The passphrase chosen when the backup was made."), false,
        [from, file](const std::string& typed) {
            ToastOn(from, KitText("Opening the backup…"));
            // The typed text is only a reference for the length of this call, so the background
            // work needs a copy that it owns.
            const Secret passphrase = Keep(typed);
            auto opened = std::make_shared<BackupOpened>();
            Queue::Main().background(
                [file, passphrase, opened] { *opened = BackupOpen(*file, *passphrase); },
                [from, file, opened] { Opened(from, file, std::move(*opened)); });
        });
}

// Reads the file in the background and checks it before Open. The outer pointer is shared by both
// functions; the optional inside stays empty when the file could not be read, which is why `*file`
// is tested before `**file` is used.
void Read(QPointer<UiScreen> from, const std::string& path) {
    auto file = std::make_shared<std::optional<std::string>>();
    Queue::Main().background([file, path] { *file = Images::Installed().read(path); },
                             [from, file] {
                                 if (!from) return;
                                 if (!*file) {
                                     KitAlert(KitTop(), KitText("The backup did not open"),
                                              KitText("That file cannot be read."));
                                     return;
                                 }
                                 // Another kind of file is said before a passphrase is asked
                                 BackupProblem problem = BackupProblem::None;
                                 if (!BackupReadHeader(**file, problem)) {
                                     KitAlert(KitTop(), KitText("The backup did not open"),
                                              BackupSay(problem));
                                     return;
                                 }
                                 // The bytes are moved, not copied, into the constant string that
                                 // the tries share; `file` is not used after this.
                                 Open(from, std::make_shared<const std::string>(std::move(**file)));
                             });
}

// The desktop's chooser asked for backups, as the in-window one lists them.
DesktopChoice DesktopBackups(DesktopChoice::Form form, std::string name) {
    // Used for both forms: saving passes a suggested name, opening an empty one.
    DesktopChoice choice;
    choice.form = form;
    choice.title =
        form == DesktopChoice::Form::Save ? KitText("Save the backup") : KitText("Choose a backup");
    choice.kind = KitText("Kerbsentinel backups");
    choice.patterns = {"*" + std::string(BackupExtension)};
    choice.name = std::move(name);
    return choice;
}

} // namespace

void BackupAskPassphrase(UiScreen* screen, const std::string& title, const std::string& message,
                         bool twice, std::function<void(const std::string&)> handler) {
    // A null screen means the one on top now. When there is none either, the prompt is not shown
    // and the handler is never called.
    if (!screen) screen = KitTop();
    if (!screen) return;
    auto* alert = new UiAlertScreen(title, message, UiModalStyle::Alert);
    const auto secure = [](const std::string& placeholder) {
        return [placeholder](QLineEdit* field) {
            field->setPlaceholderText(QString::fromStdString(placeholder));
            field->setEchoMode(QLineEdit::Password);
            field->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
        };
    };
    alert->addTextField(secure(KitText("Passphrase")));
    if (twice) alert->addTextField(secure(KitText("The same again")));
    alert->addAction(KitText("Cancel"), UiActionStyle::Cancel, nullptr);
    // Taken after the fields have been added. With one field front and back would be the same, so
    // `second` is set only when two were asked for.
    const std::vector<QLineEdit*> fields = alert->textFields();
    const QPointer<QLineEdit> first = fields.front();
    const QPointer<QLineEdit> second = twice ? fields.back() : nullptr;
    alert->addAction(
        KitText("Next"), UiActionStyle::Default,
        [title, message, twice, first, second, handler = std::move(handler)] {
            // The QPointers turn null if the alert's fields are destroyed first, and the text then
            // counts as empty instead of being read from a dead field.
            const std::string typed = first ? first->text().toStdString() : "";
            if (twice) {
                const std::string again = second ? second->text().toStdString() : "";
                // Only a new passphrase is checked. One for an existing backup goes to the handler
                // as typed, and BackupOpen decides whether it fits.
                if (const auto problem = BackupPassphraseProblem(typed, again)) {
                    // Said, then asked again once the alert has gone
                    auto* said = new UiAlertScreen(*problem, std::nullopt, UiModalStyle::Alert);
                    said->addAction(KitText("OK"), UiActionStyle::Default,
                                    [title, message, handler] {
                                        // Passes null so that the prompt returns on the screen
                                        // that is on top by then. It starts with empty fields, and
                                        // the same handler is kept until a passphrase passes the
                                        // check or the user cancels.
                                        BackupAskPassphrase(nullptr, title, message, true, handler);
                                    });
                    if (UiScreen* top = KitTop()) top->present(said);
                    return;
                }
            }
            if (handler) handler(typed);
        });
    alert->setPreferredAction(1);
    screen->present(alert);
}

void BackupAll(UiScreen* from) {
    // Counted before the prompt, for its wording and to stop early with none. Seal counts again
    // from the contents it gathers, and its toast uses that number.
    const long count = static_cast<long>(Fleet::gateways().size());
    if (count == 0) {
        KitAlert(KitTop(), KitText("No gateways to back up"),
                 KitText("Add a gateway first: the backup holds the gateways this phone knows."));
        return;
    }
    QPointer<UiScreen> screen(from);
    BackupAskPassphrase(
        KitTop(), KitText("Choose a passphrase"),
        KitFormat(KitText("The backup holds the keys of %ld gateways. Nobody can open it without "
                          "this passphrase, you neither: keep it safe. At least 10 characters.",
                          count),
                  {count}),
        true, [screen](const std::string& typed) {
            if (!screen) return;
            const Secret passphrase = Keep(typed);
            // The day comes from ScheduleLocalDay, so a day set through ScheduleSetDay shows in
            // the suggested name too.
            const std::string name = BackupFileName(ScheduleLocalDay());
            // One callback for both choosers. It holds the passphrase, which therefore stays in
            // memory while the user is still choosing where to save.
            auto seal = [screen, passphrase](const std::string& path) {
                Seal(screen, passphrase, path);
            };
            // True means the desktop's chooser has taken the request and will deliver the path
            // itself; showing the other one as well would ask twice.
            if (DesktopChooser::AskIfOffered(DesktopBackups(DesktopChoice::Form::Save, name), seal))
                return;
            auto* chooser =
                new FileChooser(FileChooser::Form::Save, std::string(BackupExtension), name, seal);
            screen->present(new UiNavigation(chooser), true);
        });
}

void BackupRestoreFrom(UiScreen* from) {
    QPointer<UiScreen> screen(from);
    // Both choosers deliver their path here. The screen is held weakly, and Read stops after
    // loading the file if it has gone.
    auto read = [screen](const std::string& path) { Read(screen, path); };
    if (DesktopChooser::AskIfOffered(DesktopBackups(DesktopChoice::Form::Open, {}), read)) return;
    auto* chooser =
        new FileChooser(FileChooser::Form::Open, std::string(BackupExtension), {}, read);
    if (from) from->present(new UiNavigation(chooser), true);
}

// ---- The restore screen ----

RestoreScreen::RestoreScreen(BackupContents contents)
    : _contents(std::move(contents)), _entries(BackupLook(_contents)) {
    setTitle(KitText("Restore"));
    // The entries were looked up from the member `_contents`, which is declared before `_entries`
    // and so is filled first; the parameter has been moved from by then. Only gateways already
    // here get a choice, and it starts as Keep, so taking the backup's needs a tap.
    for (const BackupEntry& entry : _entries) {
        if (entry.here) _choices[entry.address] = BackupChoice::Keep;
    }
}

void RestoreScreen::viewDidLoad() {
    ListScreen::viewDidLoad();
    QPointer<RestoreScreen> self(this);
    UiBarItem cancel;
    cancel.title = KitText("Cancel");
    // The actions test `self` first, so one that fires after the screen has been destroyed does
    // nothing.
    cancel.action = [self] {
        if (self) self->dismiss(true);
    };
    navigationItem().setLeftItem(cancel);
    UiBarItem restore;
    restore.title = KitText("Restore");
    restore.prominent = true;
    // A backup without gateways can be looked at and cancelled, but not restored.
    restore.enabled = !_entries.empty();
    restore.action = [self] {
        if (self) self->restore();
    };
    navigationItem().setRightItem(restore);
}

std::optional<std::string> RestoreScreen::header(int) {
    return BackupDescribe(_entries);
}

// An empty `_choices` means that no gateway of the backup is here yet, so the text leaves out the
// tapping. This holds because the other methods never add a choice for a new gateway.
std::optional<std::string> RestoreScreen::footer(int) {
    std::string text =
        _choices.empty()
            ? KitText("Nothing changes until you tap Restore. Every gateway comes with its key, "
                      "vehicles, schedule, details and photos.")
            : KitText("Nothing changes until you tap Restore. For a gateway already here, tap it "
                      "to keep this phone's or take the backup's, with its key, vehicles, "
                      "schedule, details and photos.");
    // Where the keys go: without a keyring (a trial profile) only into this run's memory
    if (!SecureStore::Main().persistent())
        text += " " + KitText("The keys are kept only while the app runs: this profile has no "
                              "keyring.");
    return text;
}

Row RestoreScreen::cell(int, int row) {
    // A row past the end gives an empty cell instead of an index outside `_entries`.
    if (row >= static_cast<int>(_entries.size())) return Row::row();
    const BackupEntry& entry = _entries[static_cast<std::size_t>(row)];
    Row cell =
        Row::row().icon("cpu", entry.here ? UiSystemGray() : PartsTint()).title(entry.name).bold();
    if (!entry.here)
        return cell
            .subtitle(entry.keyValid
                          ? KitText("New on this phone")
                          : KitText("New on this phone. Its key in the backup is not valid: it "
                                    "gets the factory key"))
            .trail(PartsChip(KitText("Add"), PartsTint()));
    // Reached only for a gateway already here, whose choice the constructor has set, so operator[]
    // finds it and adds nothing.
    const bool take = _choices[entry.address] == BackupChoice::Take;
    return cell.subtitle(KitFormat(KitText("Here already as %@"), {entry.hereName}))
        .trail(take ? PartsChip(KitText("Take the backup's"), UiSystemOrange())
                    : PartsChip(KitText("Keep this phone's"), UiSystemGray()));
}

bool RestoreScreen::canTap(int, int row) {
    return row < static_cast<int>(_entries.size()) && _entries[static_cast<std::size_t>(row)].here;
}

void RestoreScreen::tap(int, int row) {
    // canTap covers both the range of the row and the presence of a choice, which the two lookups
    // below rely on.
    if (!canTap(0, row)) return;
    BackupChoice& choice = _choices[_entries[static_cast<std::size_t>(row)].address];
    choice = choice == BackupChoice::Take ? BackupChoice::Keep : BackupChoice::Take;
    reload();
}

// Applies the choices, then reports and closes. On a problem it returns early, with the screen
// open and the choices as they were, so the user can try again or cancel.
void RestoreScreen::restore() {
    std::size_t leftOut = 0;
    const BackupProblem problem = BackupRestore(_contents, _choices, &leftOut);
    if (problem != BackupProblem::None) {
        KitAlert(this, KitText("Not restored"), BackupSay(problem));
        return;
    }
    long count = 0;
    // Counts what was taken from the backup, not all it holds: with two new gateways and one
    // already here it is 2 on Keep and 3 on Take. The test of `here` comes first, so no choice is
    // added for a new gateway.
    for (const BackupEntry& entry : _entries)
        count += !entry.here || _choices[entry.address] == BackupChoice::Take ? 1 : 0;
    // Asked for before dismissing, while this screen is still presented. The messages below belong
    // on the screen that remains, and the callback captures only values, so it does not need this
    // one.
    const QPointer<UiScreen> presenting(presentingScreen());
    Gateway::changed();
    dismiss(true, [presenting, count, leftOut] {
        ToastOn(presenting, KitFormat(KitText("%ld gateways restored", count), {count}));
        // Pictures can be left out of a restore that otherwise succeeded, so this is said in
        // addition to the toast.
        if (leftOut > 0 && presenting)
            KitAlert(presenting, KitText("Some pictures were left out"),
                     KitFormat(KitText("%ld pictures of the backup are no photos and were left "
                                       "out.",
                                       static_cast<long>(leftOut)),
                               {static_cast<long>(leftOut)}));
    });
}
