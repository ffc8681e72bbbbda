#pragma once
// Moving to a new phone: backing up every gateway into one file sealed with a passphrase, and
// restoring such a file. Backing up asks for the passphrase twice, then where to save the file
// (the file chooser's save form); restoring asks which file and its passphrase, then shows what
// the backup holds on the restore screen before anything changes. Sealing and opening run in the
// background (deriving the key takes a while on purpose). Main thread only.

#include "backup/Backup.h"
#include "kit/ListScreen.h"

#include <map>
#include <string>
#include <vector>

// "Back up all gateways…": the whole flow, from the screen the user tapped on.
void BackupAll(UiScreen* from);
// "Restore from a backup…": the whole flow, up to the restore screen.
void BackupRestoreFrom(UiScreen* from);

// The passphrase prompt: one secure field, or two when `twice` (a new passphrase). The handler
// gets the passphrase as typed (not trimmed); a new one is checked first, and its problem is
// said before the prompt comes back.
void BackupAskPassphrase(UiScreen* screen, const std::string& title, const std::string& message,
                         bool twice, std::function<void(const std::string& passphrase)> handler);

// What a backup holds, before anything changes: "3 gateways: 2 new, 1 already here", a row per
// gateway, and for each already here the choice to keep this phone's or take the backup's.
// "Restore" merges it (all or nothing) and closes; "Cancel" closes with nothing changed.
class RestoreScreen final : public ListScreen {
    Q_OBJECT

public:
    explicit RestoreScreen(BackupContents contents);

    const std::vector<BackupEntry>& entries() const { return _entries; }
    const std::map<std::string, BackupChoice>& choices() const { return _choices; }
    // Restores as chosen: on success a toast, GatewayChanged and the screen closes; otherwise the
    // problem is said and nothing changed.
    void restore();

    int sections() override { return 1; }
    int rows(int) override { return static_cast<int>(_entries.size()); }
    std::optional<std::string> header(int) override;
    std::optional<std::string> footer(int) override;
    Row cell(int section, int row) override;
    bool canTap(int section, int row) override;
    void tap(int section, int row) override;

protected:
    void viewDidLoad() override;

private:
    BackupContents _contents;
    std::vector<BackupEntry> _entries;
    std::map<std::string, BackupChoice> _choices;
};
