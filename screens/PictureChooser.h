#pragma once
// The chooser of the user's pictures, inside the phone window: a grid of small pictures of a
// folder (the user's pictures folder first), newest first, and "Browse…" for another folder. The
// folder is listed away from the main thread; the grid then shows at once with empty squares (those
// of the first screen made for the first frame, the rest in batches just after it), each filled as
// its small picture arrives from the decoders (screens/Thumbnails.h), and a file
// that cannot be read is marked with a warning sign. A tap on a picture hands it, still undecoded
// (or only its file), to whoever opened the chooser and closes it; "Cancel" (or the escape key)
// closes it with nothing. Each picture is named by its file for assistive technology. Main
// thread only.

#include "platform/DesktopChooser.h"
#include "platform/Images.h"
#include "ui/Screen.h"

#include <QImage>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UiLabel;
class UiScrollView;
class UiImageView;
class Thumbnails;

class PictureChooser final : public UiScreen {
    Q_OBJECT

public:
    using Chosen = std::function<void(const ImageRef& picture)>;
    using ChosenFile = std::function<void(const std::string& path)>;

    // What the desktop's own chooser is asked for in its place: pictures, under the title.
    static DesktopChoice desktopChoice(const std::string& title);

    explicit PictureChooser(Chosen chosen);
    // Hands on the chosen picture's file, under the title.
    PictureChooser(ChosenFile chosen, const std::string& title);
    ~PictureChooser() override;

    // Shows the pictures of the folder; a folder that cannot be read says so.
    void open(const std::string& folder);
    // The folder shown, and its picture files in the order shown.
    const std::string& folder() const { return _folder; }
    const std::vector<std::string>& paths() const { return _paths; }
    // Chooses the picture at the index, as a tap does.
    void choose(std::size_t index);
    // How many squares of the grid show their small picture (or the mark of a file that cannot
    // be read); the others show an empty square until theirs arrives.
    std::size_t thumbnailsShown() const;

protected:
    void viewDidLoad() override;

private:
    void makeThumbnails();
    void arrived(std::size_t index, const QImage& picture);
    void listed(std::optional<std::vector<std::string>> paths);
    // Makes the next `count` squares of the grid, and the rest later, a batch per turn.
    void addSquares(std::size_t count);
    void addMoreSquares(const std::shared_ptr<std::atomic<bool>>& stale);
    void say(const std::string& text);
    void browse();
    void close();

    Chosen _chosen;
    ChosenFile _chosenFile;
    std::string _folder;
    std::vector<std::string> _paths;
    // Set when the folder changes or the chooser closes: pictures still being decoded are dropped
    std::shared_ptr<std::atomic<bool>> _stale;
    std::unique_ptr<Thumbnails> _small;
    QPointer<UiScrollView> _scroll;
    QPointer<QWidget> _grid;
    int _side = 0;
    // The squares made so far, in the order shown, and small pictures that arrived before theirs
    std::vector<QPointer<UiImageView>> _thumbnails;
    std::vector<std::optional<QImage>> _early;
};
