#include "screens/FolderChooser.h"

#include "kit/Parts.h"
#include "platform/Queue.h"
#include "ui/Navigation.h"
#include "texts/Text.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

// The folders in the folder by name, hidden ones left out; none when it cannot be read.
std::optional<std::vector<std::string>> FoldersIn(const std::string& folder) {
    const QDir dir(QString::fromStdString(folder));
    // Nullopt means the folder cannot be read, an empty vector that it holds no folders to show;
    // listed() turns the first into a note.
    if (!dir.exists() || !dir.isReadable()) return std::nullopt;
    std::vector<std::string> paths;
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        paths.push_back(entry.absoluteFilePath().toStdString());
    return paths;
}

std::string NameOf(const std::string& folder) {
    const QString name = QDir(QString::fromStdString(folder)).dirName();
    return (name.isEmpty() ? QStringLiteral("/") : name).toStdString();
}

} // namespace

FolderChooser::FolderChooser(const std::string& folder, const std::string& title, Chosen chosen)
    : _chosen(std::move(chosen)), _folder(folder) {
    // Existence is what counts here: a folder that exists but cannot be read is kept, and the
    // footer says so once open() has tried it.
    if (_folder.empty() || !QDir(QString::fromStdString(_folder)).exists())
        _folder = QDir::homePath().toStdString();
    setTitle(title);
}

FolderChooser::~FolderChooser() {
    if (_stale) *_stale = true;
}

void FolderChooser::viewDidLoad() {
    ListScreen::viewDidLoad();
    UiBarItem choose;
    choose.title = KitText("Choose");
    choose.prominent = true;
    choose.action = [self = QPointer<FolderChooser>(this)] {
        if (self) self->choose();
    };
    navigationItem().setRightItem(choose);
    open(_folder);
}

void FolderChooser::open(const std::string& folder) {
    // The running listing holds this very flag, so it is set and then replaced. Putting one shared
    // flag back to false would let the old folder's result into the new list.
    if (_stale) *_stale = true;
    _stale = std::make_shared<std::atomic<bool>>(false);
    _folder = QDir::cleanPath(QString::fromStdString(folder)).toStdString();
    _folders.clear();
    _note = KitText("Looking for folders…");
    reload();
    auto folders = std::make_shared<std::optional<std::vector<std::string>>>();
    QPointer<FolderChooser> self(this);
    const std::shared_ptr<std::atomic<bool>> stale = _stale;
    Queue::Main().background([folders, folder = _folder] { *folders = FoldersIn(folder); },
                             [self, folders, stale] {
                                 if (self && !*stale) self->listed(std::move(*folders));
                             });
}

void FolderChooser::listed(std::optional<std::vector<std::string>> folders) {
    _note.reset();
    if (!folders) {
        _note = KitText("The files in this folder cannot be read.");
    } else {
        _folders = std::move(*folders);
    }
    reload();
}

void FolderChooser::choose() {
    if (_stale) *_stale = true;
    // Both are copied before the pop, so the callback still has them if going back deletes this
    // chooser.
    Chosen chosen = _chosen;
    const std::string folder = _folder;
    if (UiNavigation* stack = navigationController()) stack->pop(true);
    if (chosen) chosen(folder);
}

std::optional<std::string> FolderChooser::enclosing() const {
    QDir dir(QString::fromStdString(_folder));
    if (!dir.cdUp()) return std::nullopt;
    return dir.absolutePath().toStdString();
}

int FolderChooser::rows(int) {
    return (enclosing() ? 1 : 0) + static_cast<int>(_folders.size());
}

std::optional<std::string> FolderChooser::header(int) {
    return KitFormat(KitText("Folder %@"), {NameOf(_folder)});
}

std::optional<std::string> FolderChooser::footer(int) {
    if (_note) return _note;
    return KitText("Open a folder, then choose it.");
}

Row FolderChooser::cell(int, int row) {
    const std::optional<std::string> up = enclosing();
    if (up && row == 0) {
        return Row::row()
            .icon("chevron.left", PartsTint())
            .title(NameOf(*up))
            .subtitle(KitText("The folder that holds this one"));
    }
    // With an enclosing folder, row 1 is _folders[0]; at the top of the file system row 0 is. The
    // row must be below rows().
    const std::string& folder = _folders[static_cast<std::size_t>(row - (up ? 1 : 0))];
    return Row::row().icon("folder", PartsTint()).title(NameOf(folder)).arrow();
}

void FolderChooser::tap(int, int row) {
    const std::optional<std::string> up = enclosing();
    if (up && row == 0) return open(*up);
    const auto index = static_cast<std::size_t>(row - (up ? 1 : 0));
    if (index < _folders.size()) open(_folders[index]);
}
