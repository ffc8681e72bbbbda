#include "screens/FileChooser.h"

#include "kit/Dialogs.h"
#include "kit/Parts.h"
#include "kit/Views.h"
#include "platform/Queue.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/Navigation.h"
#include "screens/FolderChooser.h"
#include "texts/Text.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

std::string DocumentsFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt can name a documents folder that does not exist on disk, so that is tested too before
    // falling back to the home folder.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return folder.toStdString();
}

// The files of the folder ending in the extension, newest first; none when it cannot be read.
std::optional<std::vector<std::string>> FilesIn(const std::string& folder,
                                                const std::string& extension) {
    const QDir dir(QString::fromStdString(folder));
    // No value means the folder could not be read, while an empty list means it holds no such
    // file; listed() says something different for each.
    if (!dir.exists() || !dir.isReadable()) return std::nullopt;
    std::vector<std::string> paths;
    for (const QFileInfo& file :
         dir.entryInfoList({QStringLiteral("*") + QString::fromStdString(extension)},
                           QDir::Files | QDir::Readable, QDir::Time))
        paths.push_back(file.absoluteFilePath().toStdString());
    return paths;
}

std::string FileName(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

} // namespace

// The extension is used exactly as given, both to filter the list and to complete a typed name, so
// it has to bring its own dot. An empty folder stands for the documents folder.
FileChooser::FileChooser(Form form, std::string extension, std::string name, Chosen chosen,
                         std::string folder)
    : _form(form), _extension(std::move(extension)), _offer(std::move(name)),
      _chosen(std::move(chosen)), _folder(folder.empty() ? DocumentsFolder() : std::move(folder)) {
    setTitle(form == Form::Save ? KitText("Save the backup") : KitText("Choose a backup"));
}

FileChooser::~FileChooser() {
    if (_stale) *_stale = true;
}

void FileChooser::viewDidLoad() {
    ListScreen::viewDidLoad();
    QPointer<FileChooser> self(this);
    UiBarItem cancel;
    cancel.title = KitText("Cancel");
    cancel.action = [self] {
        if (self) self->close();
    };
    navigationItem().setLeftItem(cancel);

    // Only the save form has a name field and a Save button; in the other form, tapping a file is
    // the whole choice.
    if (_form == Form::Save) {
        UiBarItem save;
        save.title = KitText("Save");
        save.prominent = true;
        save.action = [self] {
            if (self) self->save();
        };
        navigationItem().setRightItem(save);

        // The name, above the folder's files
        _name = new QLineEdit(QString::fromStdString(_offer));
        _name->setAccessibleName(QString::fromStdString(KitText("File name")));
        _name->setFont(UiFont(UiTextStyle::Body));
        _name->setMinimumHeight(44);
        _name->setClearButtonEnabled(true);
        QObject::connect(_name, &QLineEdit::returnPressed, this, [self] {
            if (self) self->save();
        });
        auto* top = new QWidget;
        auto* layout = new QVBoxLayout(top);
        layout->setContentsMargins(PartsMargin + 16, 8, PartsMargin + 16, 0);
        layout->addWidget(KitPanel(_name, PartsCard - 6, 4));
        setTopView(top);
    }
    open(_folder);
}

void FileChooser::open(const std::string& folder) {
    // Readings can overlap, so each has its own flag. If folder A is opened and then B, A's flag
    // is raised here; should A finish last, its result is dropped and B's list stays.
    if (_stale) *_stale = true;
    _stale = std::make_shared<std::atomic<bool>>(false);
    // viewDidLoad passes _folder itself, which makes this an assignment to itself and changes
    // nothing. The background part works on its own copy.
    _folder = folder;
    // Emptied and redrawn at once, so no file of the previous folder can be tapped while the new
    // one is being read.
    _paths.clear();
    _note = KitText("Looking for files…");
    reload();
    auto paths = std::make_shared<std::optional<std::vector<std::string>>>();
    QPointer<FileChooser> self(this);
    const std::shared_ptr<std::atomic<bool>> stale = _stale;
    Queue::Main().background(
        [paths, folder, extension = _extension] { *paths = FilesIn(folder, extension); },
        [self, paths, stale] {
            if (self && !*stale) self->listed(std::move(*paths));
        });
}

void FileChooser::listed(std::optional<std::vector<std::string>> paths) {
    _note.reset();
    if (!paths) {
        _note = KitText("The files in this folder cannot be read.");
    } else {
        _paths = std::move(*paths);
        if (_paths.empty()) _note = KitText("There are no backups in this folder.");
    }
    reload();
}

// ---- The list: the files, then another folder ----

int FileChooser::rows(int) {
    // One row more than there are files, for "Another folder…". With three files, rows 0 to 2 are
    // files and row 3 is the folder row; with none, row 0 is.
    return static_cast<int>(_paths.size()) + 1;
}

std::optional<std::string> FileChooser::header(int) {
    return KitFormat(KitText("Folder %@"),
                     {QDir(QString::fromStdString(_folder)).dirName().toStdString()});
}

std::optional<std::string> FileChooser::footer(int) {
    // A note about the reading, whether running, failed or empty, takes the place of the usual
    // advice.
    if (_note) return _note;
    return _form == Form::Save ? KitText("The backup is saved in this folder.")
                               : KitText("Tap the backup to restore.");
}

Row FileChooser::cell(int, int row) {
    if (row >= static_cast<int>(_paths.size())) {
        return Row::row()
            .icon("folder", PartsTint())
            .title(KitText("Another folder…"))
            .titleColour(PartsTint());
    }
    const QFileInfo file(QString::fromStdString(_paths[static_cast<std::size_t>(row)]));
    return Row::row()
        .icon("lock.doc", UiSystemGray())
        .title(file.fileName().toStdString())
        .subtitle(QLocale().toString(file.lastModified(), QLocale::ShortFormat).toStdString());
}

bool FileChooser::canTap(int, int) {
    return true;
}

void FileChooser::tap(int, int row) {
    if (row >= static_cast<int>(_paths.size())) return browse();
    choose(static_cast<std::size_t>(row));
}

void FileChooser::choose(std::size_t index) {
    if (index >= _paths.size()) return;
    // When saving, a tap only copies the name into the field. Nothing is handed over until Save,
    // which then asks before replacing that file.
    if (_form == Form::Save) {
        if (_name) _name->setText(QString::fromStdString(FileName(_paths[index])));
        return;
    }
    hand(_paths[index]);
}

void FileChooser::save() {
    std::string name = _name ? _name->text().trimmed().toStdString() : _offer;
    // The name is joined to the folder's path below, so a slash would lead into some other folder.
    if (name.empty() || name.find('/') != std::string::npos) {
        KitAlert(this, KitText("Give the file a name"),
                 KitText("A name without \"/\", such as the one offered."));
        return;
    }
    // Completed before the test for an existing file, so the test sees the final name. If the
    // extension were ".ext", "phone" would become "phone.ext" and "phone.ext" would stay as it is.
    if (!name.ends_with(_extension)) name += _extension;
    const std::string path = _folder + "/" + name;
    if (!QFileInfo::exists(QString::fromStdString(path))) return hand(path);
    KitConfirm(this, KitFormat(KitText("Replace %@?"), {name}),
               KitText("A file of that name is in this folder already."), KitText("Replace"), true,
               [self = QPointer(this), path] {
                   // The path is the one the question was about; the field is not read again.
                   if (self) self->hand(path);
               });
}

void FileChooser::hand(const std::string& path) {
    // Handed over once the chooser has gone, so what comes next shows over the screen below
    if (_stale) *_stale = true;
    // The handler and the path are copied, because the chooser may be gone when this runs and the
    // path may refer to an entry of _paths.
    dismiss(true, [chosen = _chosen, path] {
        if (chosen) chosen(path);
    });
}

void FileChooser::browse() {
    // The folder is chosen inside the window too, from the one shown
    UiNavigation* stack = navigationController();
    // The folder chooser goes on the same navigation stack, so without one the row does nothing.
    if (!stack) return;
    auto open = [self = QPointer<FileChooser>(this)](const std::string& folder) {
        if (self) self->open(folder);
    };
    stack->push(new FolderChooser(_folder, KitText("Choose a folder"), open));
}

void FileChooser::close() {
    if (_stale) *_stale = true;
    dismiss(true);
}
