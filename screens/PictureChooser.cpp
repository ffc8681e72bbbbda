#include "screens/PictureChooser.h"

#include "kit/Dialogs.h"
#include "kit/Parts.h"
#include "kit/Views.h"
#include "platform/Pictures.h"
#include "platform/Queue.h"
#include "screens/FolderChooser.h"
#include "screens/Thumbnails.h"
#include "texts/Text.h"
#include "ui/Colours.h"
#include "ui/ImageView.h"
#include "ui/Navigation.h"
#include "ui/ScrollView.h"

#include <QFileInfo>
#include <algorithm>

namespace {

constexpr int Columns = 3;
constexpr int Gap = 2;
// Small pictures are decoded with this many pixels on their shorter side, enough for a square of
// the grid on a sharp screen.
constexpr int ThumbnailPixels = 260;
// Squares made per turn of the event loop after the first screen's: about a frame's work.
constexpr std::size_t Batch = 48;

} // namespace

DesktopChoice PictureChooser::desktopChoice(const std::string& title) {
    DesktopChoice choice;
    choice.title = title;
    choice.kind = KitText("Pictures");
    choice.types = {"image/*"};
    return choice;
}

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
    _early.clear();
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

    // The grid first, with empty squares; each fills in when its picture is decoded. Its full
    // height is set at once so the scroll range is right, the squares of the first screen are
    // made for the first frame and the rest in batches after it.
    // The squares are placed by hand: a layout would lay out every square again with each batch.
    _grid = new QWidget;
    _side = std::max((view()->width() - Gap * (Columns - 1)) / Columns, 40);
    const int rows = (static_cast<int>(_paths.size()) + Columns - 1) / Columns;
    _grid->setMinimumSize(Columns * _side + (Columns - 1) * Gap, rows * _side + (rows - 1) * Gap);
    _early.assign(_paths.size(), std::nullopt);
    const int screenRows = view()->height() / (_side + Gap) + 2;
    addSquares(static_cast<std::size_t>(screenRows * Columns));
    _scroll->setDocument(_grid);
    addMoreSquares(_stale);

    // Then every small picture, decoded away from the main thread in the order shown
    _small->load(_paths);
}

void PictureChooser::addSquares(std::size_t count) {
    QPointer<PictureChooser> self(this);
    const std::size_t end = std::min(_paths.size(), _thumbnails.size() + count);
    for (std::size_t i = _thumbnails.size(); i < end; ++i) {
        auto* picture = new UiImageView(QImage(), UiImageView::Mode::AspectFill);
        auto* ground = new UiView;
        ground->setBackgroundColour(UiTertiaryFill());
        KitFill(picture, ground, 0);
        KitTapControl* tap = KitOnTap(ground, [self, i] {
            if (self) self->choose(i);
        });
        tap->setAccessibleName(QFileInfo(QString::fromStdString(_paths[i])).fileName());
        KitSize(tap, _side, _side);
        tap->setParent(_grid);
        tap->move(int(i) % Columns * (_side + Gap), int(i) / Columns * (_side + Gap));
        tap->show();
        _thumbnails.emplace_back(picture);
        // A small picture that arrived before its square
        if (std::optional<QImage> early = std::exchange(_early[i], std::nullopt))
            arrived(i, *early);
    }
}

void PictureChooser::addMoreSquares(const std::shared_ptr<std::atomic<bool>>& stale) {
    if (_thumbnails.size() >= _paths.size()) return;
    QPointer<PictureChooser> self(this);
    Queue::Main().async([self, stale] {
        if (!self || *stale || !self->_grid) return;
        // About one frame's worth of squares at a time
        self->addSquares(Batch);
        self->addMoreSquares(stale);
    });
}

std::size_t PictureChooser::thumbnailsShown() const {
    const auto waiting =
        std::count_if(_early.begin(), _early.end(),
                      [](const std::optional<QImage>& early) { return bool(early); });
    return _small->arrivedCount() - static_cast<std::size_t>(waiting);
}

void PictureChooser::arrived(std::size_t index, const QImage& picture) {
    if (index >= _paths.size()) return;
    if (index >= _thumbnails.size()) {
        _early[index] = picture;
        return;
    }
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
