/*
 * Carries out the backup and restore commands and turns each outcome into an exit code. A backup
 * checks the target path and the number of gateways before it asks for a passphrase, then seals
 * the contents in memory and writes them. A restore reads the file and checks its header, asks for
 * the passphrase, opens the contents, describes them, restores them and reports on each gateway.
 * Complaints and prompts go to `err` and results to `out`, so the results can be piped on their
 * own.
 */
#include "app/CommandLine.h"

#include "backup/Backup.h"
#include "fleet/Fleet.h"
#include "platform/Crypto.h"
#include "platform/Images.h"
#include "platform/SecureStore.h"
#include "texts/Text.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

#if __has_include(<termios.h>) && __has_include(<unistd.h>)
#include <termios.h>
#include <unistd.h>
#define KS_TERMINAL 1
#endif

namespace {

// The passphrase, wiped when it goes.
struct Passphrase {
    std::string text;
    // Runs on every return path, early ones included, so Crypto must be installed before a
    // Passphrase is made.
    ~Passphrase() { Crypto::Installed().wipe(text); }
};

// Asks about the process's standard input, not the `in` stream handed to the functions below. The
// answer decides both the echo handling and whether a new passphrase is typed twice.
bool Terminal() {
#ifdef KS_TERMINAL
    return isatty(STDIN_FILENO) == 1;
#else
    return false;
#endif
}

void Complain(std::FILE* err, const std::string& text) {
    std::fprintf(err, "kerbsentinel: %s\n", text.c_str());
}

void Say(std::FILE* out, const std::string& text) {
    std::fprintf(out, "%s\n", text.c_str());
}

// One line of the input, its line end dropped; none at its end.
std::optional<std::string> ReadLine(std::FILE* in) {
    std::string line;
    // `c` is an int so that EOF stays distinct from every byte value, 0xFF included.
    for (int c; (c = std::fgetc(in)) != EOF;) {
        if (c == '\n') return line;
        line += static_cast<char>(c);
    }
    // A last line without a line end still counts: "abc" then end of input gives "abc". A bare
    // line end gives an empty text, and only end of input with nothing read gives none.
    if (line.empty()) return std::nullopt;
    return line;
}

// The path as it would be once written: links of its folder followed.
QString Resolved(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    // Qt's canonical path is empty for a file that does not exist, so a new file is resolved
    // through its folder: with /tmp/link pointing to /data, /tmp/link/new becomes /data/new.
    if (file.exists()) return file.canonicalFilePath();
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return QDir::cleanPath(folder.isEmpty() ? file.absoluteFilePath()
                                            : folder + QLatin1Char('/') + file.fileName());
}

// True when the path is one of the app's own files or inside one of its folders.
bool OneOfOwn(const std::string& path, const std::vector<std::string>& own) {
    const QString target = Resolved(path);
    for (const std::string& each : own) {
        const QString mine = Resolved(each);
        // An empty path would make the prefix below "/", which every absolute path starts with.
        if (mine.isEmpty()) continue;
        // The added slash keeps siblings apart: /d/app covers /d/app/x but not /d/app2.
        if (target == mine || target.startsWith(mine + QLatin1Char('/'))) return true;
    }
    return false;
}

} // namespace

std::optional<std::string> AppReadPassphrase(const std::string& prompt, std::FILE* in,
                                             std::FILE* err) {
#ifdef KS_TERMINAL
    if (Terminal()) {
        // The terminal's echo is off while it is typed, and back on whatever happens
        std::fputs(prompt.c_str(), err);
        // The prompt has no line end, so it is pushed out before the read blocks.
        std::fflush(err);
        termios before{};
        const bool quiet = tcgetattr(STDIN_FILENO, &before) == 0;
        if (quiet) {
            termios silent = before;
            silent.c_lflag &= ~tcflag_t(ECHO);
            // TCSAFLUSH also drops input typed but not yet read, so keys pressed before the prompt
            // do not end up in the passphrase.
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
        }
        std::optional<std::string> line = ReadLine(in);
        if (quiet) tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
        // The user's Enter was not echoed, so the line is ended here.
        std::fputs("\n", err);
        return line;
    }
#endif
    (void)prompt;
    (void)err;
    std::optional<std::string> line = ReadLine(in);
    // Piped text may end its lines with CR LF: "abc\r\n" gives "abc".
    if (line && !line->empty() && line->back() == '\r') line->pop_back();
    return line;
}

int AppBackupTo(const std::string& path, bool replace, const std::vector<std::string>& own,
                std::FILE* in, std::FILE* out, std::FILE* err) {
    // Nothing of the app's own is written over, and another file only when asked
    if (OneOfOwn(path, own)) {
        Complain(err,
                 KitFormat(KitText("%@ is one of the app's own files: choose another."), {path}));
        return 2;
    }
    if (!replace && Images::Installed().exists(path)) {
        Complain(err, KitFormat(KitText("%@ is there already. Give --replace to write over it."),
                                {path}));
        return 2;
    }
    const long count = static_cast<long>(Fleet::gateways().size());
    if (count == 0) {
        Complain(err, KitText("There are no gateways to back up."));
        return 1;
    }

    // The passphrase, twice on a terminal
    Passphrase passphrase{
        AppReadPassphrase(KitText("Passphrase for the backup: "), in, err).value_or("")};
    // Starts as a copy, so a single piped line passes the comparison below; on a terminal the
    // second entry replaces it.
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
    Say(out, KitFormat(KitText("%ld gateways backed up to %@", count), {count, path}));
    return 0;
}

int AppRestoreFrom(const std::string& path, std::FILE* in, std::FILE* out, std::FILE* err) {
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
    Say(out, BackupDescribe(entries));
    std::size_t leftOut = 0;
    if (const BackupProblem restored = BackupRestore(*opened.contents, {}, &leftOut);
        restored != BackupProblem::None) {
        Complain(err, BackupSay(restored));
        return 1;
    }
    // Where each key went: the keyring, this run's memory only, or nowhere (the factory key)
    const bool kept = SecureStore::Main().persistent();
    // The order of the cases matters: a gateway already here is reported as kept even if its key
    // in the backup is not valid.
    for (const BackupEntry& entry : entries) {
        if (entry.here)
            Say(out, KitFormat(KitText("%@: kept as it is on this computer"), {entry.hereName}));
        else if (!entry.keyValid)
            Say(out, KitFormat(KitText("%@: its key in the backup is not valid, it keeps the "
                                       "factory key"),
                               {entry.name}));
        else if (kept)
            Say(out, KitFormat(KitText("%@: restored with its key"), {entry.name}));
        else
            Say(out, KitFormat(KitText("%@: restored, but its key is not kept: a trial profile "
                                       "keeps keys only while the app runs"),
                               {entry.name}));
    }
    // Pictures left out are only reported; the exit code stays 0.
    if (leftOut > 0) {
        const long count = static_cast<long>(leftOut);
        Say(out,
            KitFormat(KitText("%ld pictures of the backup are no photos and were left out.", count),
                      {count}));
    }
    return 0;
}
