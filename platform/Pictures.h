#pragma once
// The user's pictures: the picture files of a folder, newest first, for the picture chooser. The
// app installs Qt's (adapters/qt/QtPictures.h), tests a fake (fakes/FakePictures.h).
// Listing may run on any thread.

#include <optional>
#include <string>
#include <vector>

class Pictures {
public:
    virtual ~Pictures() = default;

    // The folder where the user's own pictures are, "" when the platform has none.
    virtual std::string folder() const = 0;
    // The paths of the picture files directly in the folder, the most recently changed first;
    // none when the folder cannot be read.
    virtual std::optional<std::vector<std::string>> list(const std::string& folder) = 0;

    // The installed pictures. Until some are installed: no folder, and none can be read.
    static Pictures& Installed();
    // Installs the pictures; the caller keeps them alive while installed. nullptr goes back to
    // none.
    static void Install(Pictures* pictures);
};
