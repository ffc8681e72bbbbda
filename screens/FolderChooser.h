#pragma once
// The in-window chooser of a folder, pushed over the picture and file choosers for "Browse…" and
// "Another folder…" in place of the desktop's dialog: the folders in one folder (hidden ones
// left out), listed away from the main thread by name, under a row for the folder that holds it.
// A tap on a row opens that folder; "Choose" hands the folder shown to whoever pushed the
// chooser and goes back; back leaves it with nothing. Main thread only.

#include "kit/ListScreen.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FolderChooser final : public ListScreen {
    Q_OBJECT

public:
    using Chosen = std::function<void(const std::string& folder)>;

    // Starts in `folder` (the home folder when it cannot be read), under the title.
    FolderChooser(const std::string& folder, const std::string& title, Chosen chosen);
    ~FolderChooser() override;

    // Lists the folders in the folder; a folder that cannot be read says so.
    void open(const std::string& folder);
    const std::string& folder() const { return _folder; }
    // The folders in it, in the order shown (paths); the enclosing folder is not among them.
    const std::vector<std::string>& folders() const { return _folders; }
    // Hands the folder shown over and goes back, as "Choose" does.
    void choose();

    // ---- The list: the enclosing folder, then the folders in this one ----
    int sections() override { return 1; }
    int rows(int section) override;
    std::optional<std::string> header(int section) override;
    std::optional<std::string> footer(int section) override;
    Row cell(int section, int row) override;
    void tap(int section, int row) override;

protected:
    void viewDidLoad() override;

private:
    void listed(std::optional<std::vector<std::string>> folders);
    // The folder holding the one shown; none at the top of the file system.
    std::optional<std::string> enclosing() const;

    Chosen _chosen;
    std::string _folder;
    std::vector<std::string> _folders;
    std::optional<std::string> _note; // instead of the footer: listing, or cannot be read
    // Set when the folder changes or the chooser goes: a listing still running is dropped
    std::shared_ptr<std::atomic<bool>> _stale;
};
