#pragma once
// The in-window chooser of the user's files of one kind (a file name extension), beside the
// picture chooser: the files of a folder (the user's documents first), newest first, listed away
// from the main thread, and "Another folder…". Two forms:
// - open: a tap on a file hands its path to whoever opened the chooser and closes it;
// - save: a field holds the file's name (offered, and changed as the user likes; a tap on a file
//   takes its name) and "Save" hands the folder's path joined to the name, the extension added
//   when missing, after asking before an existing file is replaced.
// "Cancel" closes it with nothing. Main thread only.

#include "kit/ListScreen.h"

#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLineEdit;

class FileChooser final : public ListScreen {
    Q_OBJECT

public:
    enum class Form { Open, Save };
    using Chosen = std::function<void(const std::string& path)>;

    // The chooser of files ending in `extension` (".kbackup"); `name` is the save form's offer.
    // It starts in `folder`, or in the user's documents folder for "".
    FileChooser(Form form, std::string extension, std::string name, Chosen chosen,
                std::string folder = {});
    ~FileChooser() override;

    // Lists the files of the folder; a folder that cannot be read says so.
    void open(const std::string& folder);
    const std::string& folder() const { return _folder; }
    // The files listed, newest first (paths).
    const std::vector<std::string>& paths() const { return _paths; }
    // Open form: hands the file at the index over, as a tap does. Save form: takes its name.
    void choose(std::size_t index);
    // Save form: the name typed, and saving it as "Save" does.
    QLineEdit* nameField() const { return _name; }
    void save();

    // ---- The list ----
    int sections() override { return 1; }
    int rows(int section) override;
    std::optional<std::string> header(int section) override;
    std::optional<std::string> footer(int section) override;
    Row cell(int section, int row) override;
    bool canTap(int section, int row) override;
    void tap(int section, int row) override;

protected:
    void viewDidLoad() override;

private:
    void listed(std::optional<std::vector<std::string>> paths);
    void browse();
    void close();
    void hand(const std::string& path);

    Form _form;
    std::string _extension;
    std::string _offer;
    Chosen _chosen;
    std::string _folder;
    std::vector<std::string> _paths;
    std::optional<std::string> _note; // "Looking for files…", or why none are listed
    // Set when the folder changes or the chooser closes: a listing still under way is dropped
    std::shared_ptr<std::atomic<bool>> _stale;
    QPointer<QLineEdit> _name;
};
