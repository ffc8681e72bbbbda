#pragma once
// Backing up and restoring from the command line, for people who script a move between desktops:
// `kerbsentinel --backup=FILE` and `--restore=FILE`. The passphrase is read from the terminal
// without echo (twice for a new backup), or as one line from standard input when that is not a
// terminal. It is never printed, stored or logged. Runs once the stores are installed.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// Reads a passphrase: on a terminal, after the prompt (to `err`) without echo; otherwise one line
// of `in`, its line end dropped. None at the end of the input.
std::optional<std::string> AppReadPassphrase(const std::string& prompt, std::FILE* in,
                                             std::FILE* err);

// Writes a backup of every gateway to the file; returns the exit code (0 done, 1 nothing to back
// up or nothing written, 2 a passphrase that cannot be used or a file that may not be written).
// A file that is there already is written over only with `replace`; the app's own files (`own`:
// its settings file and data folder, and what is in them) never are.
int AppBackupTo(const std::string& path, bool replace, const std::vector<std::string>& own,
                std::FILE* in, std::FILE* out, std::FILE* err);

// Restores the file: says what it holds, adds the gateways new here with their keys and photos,
// and keeps this computer's own for those already here (all or nothing); then says of each
// gateway where its key went, and what was left out. Returns the exit code (0 done, 1 the file
// did not open or could not be restored).
int AppRestoreFrom(const std::string& path, std::FILE* in, std::FILE* out, std::FILE* err);
