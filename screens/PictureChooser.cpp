#include "screens/PictureChooser.h"

#include "kit/Dialogs.h"
#include "kit/Parts.h"
#include "kit/Views.h"
#include "platform/Pictures.h"
#include "platform/Queue.h"
#include "platform/ui/Colours.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/ScrollView.h"
#include "screens/FolderChooser.h"
#include "screens/Thumbnails.h"
#include "texts/Text.h"

#include <QFileInfo>
#include <QGridLayout>
#include <algorithm>

namespace {

constexpr int Columns = 3;
constexpr int Gap = 2;
// Small pictures are decoded with this many pixels on their shorter side, enough for a square of
// the grid on a sharp screen.
constexpr int ThumbnailPixels = 260;

} // namespace

PictureChooser::PictureChooser(Chosen chosen) : _chosen(std::move(chosen)) {
    setTitle(KitText("Choose a photo"));
    makeThumbnails();
}

PictureChooser::PictureChooser(ChosenFile chosen, const std::string& title)
    : _chosenFile(std::move(chosen)) {
    setTitle(title);
    makeThumbnails();
}

PictureChooser::~PictureChooser() {
    if (_stale) *_stale = true;
}

void PictureChooser::makeThumbnails() {
    _small = std::make_unique<Thumbnails>(
        ThumbnailPixels,
        [this](std::size_t index, const QImage& picture) { arrived(index, picture); });
}

void PictureChooser::viewDidLoad() {
    QPointer<PictureChooser> self(this);
    UiBarItem cancel;
    cancel.title = KitText("Cancel");
    cancel.cancels = true;
    cancel.action = [self] {
        if (self) self->close();
    };
    navigationItem().setLeftItem(cancel);
    UiBarItem browse;
    browse.title = KitText("Browse…");
    browse.action = [self] {
        if (self) self->browse();
    };
    navigationItem().setRightItem(browse);

    _scroll = new UiScrollView;
    KitFill(_scroll, view(), 0);
    open(Pictures::Installed().folder());
}

void PictureChooser::open(const std::string& folder) {
    if (_stale) *_stale = true;
    _stale = std::make_shared<std::atomic<bool>>(false);
    _small->cancel();
    _folder = folder;
    _paths.clear();
    _thumbnails.clear();
    say(KitText("Looking for pictures…"));
    auto paths = std::make_shared<std::optional<std::vector<std::string>>>();
    QPointer<PictureChooser> self(this);
    const std::shared_ptr<std::atomic<bool>> stale = _stale;
    Queue::Main().background([paths, folder] { *paths = Pictures::Installed().list(folder); },
                             [self, paths, stale] {
                                 if (self && !*stale) self->listed(std::move(*paths));
                             });
}

void PictureChooser::say(const std::string& text) {
    if (!_scroll) return;
    auto* label = KitLabel(text, UiTextStyle::Callout, UiSecondaryLabel());
    label->setAlignment(Qt::AlignCenter);
    _scroll->setDocument(Inset(label, 40, 40));
}

void PictureChooser::listed(std::optional<std::vector<std::string>> paths) {
    if (!paths) return say(KitText("The pictures in this folder cannot be read."));
    if (paths->empty()) return say(KitText("There are no pictures in this folder."));
    _paths = std::move(*paths);

    // The grid first, with empty squares; each fills in when its picture is decoded
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Gap);
    const int side = (view()->width() - Gap * (Columns - 1)) / Columns;
    QPointer<PictureChooser> self(this);
    for (std::size_t i = 0; i < _paths.size(); ++i) {
        auto* picture = new UiImageView(QImage(), UiImageView::Mode::AspectFill);
        auto* ground = new UiView;
        ground->setBackgroundColour(UiTertiaryFill());
        KitFill(picture, ground, 0);
        KitTapControl* tap = KitOnTap(ground, [self, i] {
            if (self) self->choose(i);
        });
        tap->setAccessibleName(QFileInfo(QString::fromStdString(_paths[i])).fileName());
        KitSize(tap, std::max(side, 40), std::max(side, 40));
        layout->addWidget(tap, int(i) / Columns, int(i) % Columns);
        _thumbnails.emplace_back(picture);
    }
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _scroll->setDocument(grid);

    // Then every small picture, decoded away from the main thread in the order shown
    _small->load(_paths);
}

std::size_t PictureChooser::thumbnailsShown() const {
    return _small->arrivedCount();
}

void PictureChooser::arrived(std::size_t index, const QImage& picture) {
    if (index >= _thumbnails.size()) return;
    UiImageView* thumbnail = _thumbnails[index];
    if (!thumbnail) return;
    if (!picture.isNull()) return thumbnail->setImage(picture);
    // A file that cannot be read keeps its square, marked so
    auto* mark = new UiImageView(KitSymbol("exclamationmark.triangle", 22), UiSecondaryLabel());
    KitFill(mark, thumbnail->parentWidget(), 0);
    mark->show();
    UiDiscard(thumbnail);
    _thumbnails[index] = mark;
}

void PictureChooser::choose(std::size_t index) {
    if (index >= _paths.size()) return;
    if (_chosenFile) {
        ChosenFile chosen = _chosenFile;
        const std::string path = _paths[index];
        close();
        chosen(path);
        return;
    }
    const ImageRef picture = Images::Installed().file(_paths[index]);
    if (!picture) {
        KitAlert(this, KitText("That file is not a picture that can be read"), std::nullopt);
        return;
    }
    Chosen chosen = _chosen;
    close();
    if (chosen) chosen(picture);
}

void PictureChooser::browse() {
    // The folder is chosen inside the window too, from the one shown
    UiNavigation* stack = navigationController();
    if (!stack) return;
    auto open = [self = QPointer<PictureChooser>(this)](const std::string& folder) {
        if (self) self->open(folder);
    };
    stack->push(new FolderChooser(_folder, KitText("Choose a folder of pictures"), open));
}

void PictureChooser::close() {
    if (_stale) *_stale = true;
    _small->cancel();
    dismiss(true);
}
