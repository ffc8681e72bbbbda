#pragma once
// The start of the process: the command line, then the one place where the platform's pieces
// are wired (main queue, device, texts, stores, Bluetooth) before the app launches.

#include "sim/World.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    std::unique_ptr<SimWorld> world; // the simulated gateways (--simulate), or none for the real
    bool kitSample = false;          // --kit-sample: every building block of the kit on show
    std::string appearance;          // --appearance=light|dark; empty: the desktop's
    std::string profile;             // --profile=DIR: a throwaway profile in that folder
    std::string language;            // --lang=LANGUAGE: the texts' language; none for the system's
    bool realBluetooth = false;      // --real-bluetooth: the real adapter
    std::string backup;              // --backup=FILE: back every gateway up to FILE, then quit
    bool replace = false;            // --replace: --backup may write over a file there already
    std::string restore;             // --restore=FILE: restore the backup in FILE, then quit
    // --local-time=DHHMM (day 1 Monday .. 7 Sunday, hour, minute): the phone's clock starts at that
    // moment and runs on from there, for tests and pictures that must show the same day and time
    // whenever they are made. Not in the help: a user's clock is the system's.
    std::optional<int> localTime;
};

// Reads the command line into `options` (with Qt's parser, app/Arguments.cpp). Returns the exit
// code when the process ends here
// (--help, --version, an unknown argument, a world file that cannot be read), none when the app
// is to run. Help and version are added to `out`, complaints to `err`, for the caller to print.
std::optional<int> AppReadArguments(int argc, char** argv, AppOptions& options, std::string& out,
                                    std::string& err);

// Looks the texts of KitText up through Qt's translations, keyed by the English source text
// (qtTrId), loading the app's translation for the language (a locale name such as "de"; the
// system's when empty), else its English one, which holds the English plurals. A text without
// a translation is shown as it is.
void AppInstallTexts(const std::string& language = {});

// The source texts looked up since the texts were installed that the installed translation
// lacks, sorted; none while the app shows English.
std::vector<std::string> AppUntranslatedTexts();

// Names the application (organisation and app), which places its settings and data folder.
void AppSetNames();

// Wires the platform, once the application exists: the main queue on the event loop, the
// desktop's device, the camera, the translations behind KitText, the settings and the keyring,
// and the Bluetooth central (the options' simulated world, else the real adapter). Everything
// lives until the process ends.
void AppInstallPlatform(AppOptions& options);

// Leaves out of the app's output the lines Qt's plugins print for their own developers (the
// FFmpeg media plugin's ">>>> listing codecs" each time the camera opens); every other message
// goes on to the handler installed before. Installed once by AppInstallPlatform.
void AppQuietPluginChatter();
// Wires what backing up and restoring from the command line need, once a core application
// exists: the translations, the stores (the options' profile, else the user's settings and
// keyring), the photos' folder and the crypto. A restore writes the fleet, so it takes the profile
// first and tidies the photos' folder; false, with nothing but the translations wired, while the
// window app runs on the profile. A backup only reads, beside a running app as well: it leaves
// the photos' folder as it is, where the app may be storing a photo it has not listed yet.
bool AppInstallForCommand(const AppOptions& options);
// Waits until every key written has reached the keyring, before the process ends.
void AppFlushKeyring();

// True when the system keyring could not be reached at start-up: keys then live in memory for
// this run only, and the app says so once.
bool AppKeyringMissing();
// The app's own files and folders as the stores were installed (the settings file, the data
// folder, a trial profile): nothing may write a backup over them.
const std::vector<std::string>& AppOwnFiles();

// What the app found wrong at start-up and tells the user once its window shows: a title and a
// message each, in the user's language.
struct AppNote {
    std::string title;
    std::string message;
};
const std::vector<AppNote>& AppStartNotes();

// The simulated world the platform was given (--simulate), or none on the real adapter.
SimWorld* AppSimWorld();
