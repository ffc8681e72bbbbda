/*
 * Carries a backup or a restore from passphrase to exit code without a window. A backup goes
 * through count, passphrase check, seal and write; a restore goes through read, header check,
 * passphrase, open, summary and restore, and the first step that fails ends the run. Failures go
 * to `err` under the program's name, results to `out`, so a script can tell them apart. Both use
 * the installed Fleet, Crypto and Images, which have to be in place first.
 */
#include "app/CommandLine.h"

#include "backup/Backup.h"
#include "fleet/Fleet.h"
#include "platform/Crypto.h"
#include "platform/Images.h"
#include "texts/Text.h"

#include <cstdio>
#include <istream>
#include <ostream>

#if __has_include(<termios.h>) && __has_include(<unistd.h>)
#include <termios.h>
#include <unistd.h>
// Set only where both headers exist; elsewhere Terminal() answers false and the passphrase is read
// as a plain line.
#define KS_TERMINAL 1
#endif

namespace {

// The passphrase, wiped when it goes.
struct Passphrase {
    std::string text;
    // Runs on every early return too, so no path below needs a wipe of its own.
    ~Passphrase() { Crypto::Installed().wipe(text); }
};

// Asks about the process's standard input, not about the `in` stream of the functions below, so
// `in` has to read from that same input when this is true.
bool Terminal() {
#ifdef KS_TERMINAL
    return isatty(STDIN_FILENO) == 1;
#else
    return false;
#endif
}

void Complain(std::ostream& err, const std::string& text) {
    err << "kerbsentinel: " << text << "\n";
}

} // namespace

std::optional<std::string> AppReadPassphrase(const std::string& prompt, std::istream& in,
                                             std::ostream& err) {
    std::string line;
#ifdef KS_TERMINAL
    if (Terminal()) {
        // The terminal's echo is off while it is typed, and back on whatever happens
        err << prompt << std::flush;
        termios before{};
        // When the settings cannot be read there is nothing to put back later, so the echo is then
        // left alone.
        const bool quiet = tcgetattr(STDIN_FILENO, &before) == 0;
        if (quiet) {
            // Changed in a copy: `before` has to stay as it was for the restore below.
            termios silent = before;
            silent.c_lflag &= ~tcflag_t(ECHO);
            // TCSAFLUSH also drops input not yet read, so keys typed ahead of the prompt do not
            // end up in the passphrase.
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
        }
        const bool read = bool(std::getline(in, line));
        // Comes before the test of `read`, so the end of input also leaves the terminal echoing.
        if (quiet) tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
        // The user's Enter was not echoed, so the line is ended here.
        err << "\n";
        if (!read) return std::nullopt;
        return line;
    }
#endif
    (void)prompt;
    (void)err;
    if (!std::getline(in, line)) return std::nullopt;
    // getline takes off only the "\n": a piped "secret\r\n" arrives as "secret\r" and would
    // otherwise be another passphrase than "secret".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

int AppBackupTo(const std::string& path, std::istream& in, std::ostream& out, std::ostream& err) {
    const long count = static_cast<long>(Fleet::gateways().size());
    if (count == 0) {
        Complain(err, KitText("There are no gateways to back up."));
        return 1;
    }

    // The passphrase, twice on a terminal
    Passphrase passphrase{
        AppReadPassphrase(KitText("Passphrase for the backup: "), in, err).value_or("")};
    // Starts as a copy, so that without a terminal, where nothing is asked twice, the check below
    // gets two equal texts.
    Passphrase again{passphrase.text};
    if (Terminal())
        again.text = AppReadPassphrase(KitText("The same again: "), in, err).value_or("");
    if (const auto problem = BackupPassphraseProblem(passphrase.text, again.text)) {
        Complain(err, *problem);
        return 2;
    }

    const std::optional<std::string> file = BackupSeal(BackupMake(), passphrase.text);
    if (!file) {
        Complain(err, BackupSay(BackupProblem::NoCrypto));
        return 1;
    }
    if (!Images::Installed().write(path, *file)) {
        Complain(err, KitFormat(KitText("The backup could not be written to %@."), {path}));
        return 1;
    }
    out << KitFormat(KitText("%ld gateways backed up to %@", count), {count, path}) << "\n";
    return 0;
}

int AppRestoreFrom(const std::string& path, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    const std::optional<std::string> file = Images::Installed().read(path);
    if (!file) {
        Complain(err, KitFormat(KitText("%@ cannot be read."), {path}));
        return 1;
    }
    // Another kind of file is said before a passphrase is asked
    BackupProblem problem = BackupProblem::None;
    if (!BackupReadHeader(*file, problem)) {
        Complain(err, BackupSay(problem));
        return 1;
    }
    const Passphrase passphrase{
        AppReadPassphrase(KitText("Passphrase of the backup: "), in, err).value_or("")};
    const BackupOpened opened = BackupOpen(*file, passphrase.text);
    if (!opened.contents) {
        Complain(err, BackupSay(opened.problem));
        return 1;
    }

    // What it holds, then the gateways new here; those already here stay as they are
    const std::vector<BackupEntry> entries = BackupLook(*opened.contents);
    out << BackupDescribe(entries) << "\n";
    if (const BackupProblem restored = BackupRestore(*opened.contents, {});
        restored != BackupProblem::None) {
        Complain(err, BackupSay(restored));
        return 1;
    }
    // The entries were taken before the restore, so `here` tells which gateways this computer
    // already had, not those just added.
    for (const BackupEntry& entry : entries) {
        out << (entry.here
                    ? KitFormat(KitText("%@: kept as it is on this computer"), {entry.hereName})
                    : KitFormat(KitText("%@: restored with its key"), {entry.name}))
            << "\n";
    }
    return 0;
}
