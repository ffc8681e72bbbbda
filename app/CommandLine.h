#pragma once
// Backing up and restoring from the command line, for people who script a move between desktops:
// `kerbsentinel --backup=FILE` and `--restore=FILE`. The passphrase is read from the terminal
// without echo (twice for a new backup), or as one line from standard input when that is not a
// terminal. It is never printed, stored or logged. Runs once the stores are installed.

#include <iosfwd>
#include <optional>
#include <string>

// Reads a passphrase: on a terminal, after the prompt (to `err`) without echo; otherwise one line
// of `in`, its line end dropped. None at the end of the input.
std::optional<std::string> AppReadPassphrase(const std::string& prompt, std::istream& in,
                                             std::ostream& err);

// Writes a backup of every gateway to the file; returns the exit code (0 done, 1 nothing to back
// up or nothing written, 2 a passphrase that cannot be used).
int AppBackupTo(const std::string& path, std::istream& in, std::ostream& out, std::ostream& err);

// Restores the file: says what it holds, adds the gateways new here with their keys and photos,
// and keeps this computer's own for those already here (all or nothing). Returns the exit code
// (0 done, 1 the file did not open or could not be restored).
int AppRestoreFrom(const std::string& path, std::istream& in, std::ostream& out, std::ostream& err);
