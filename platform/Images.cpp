/*
 * Routes callers to the installed images, or to a fallback whose every operation reports failure
 * through its ordinary result: null, none, false or empty. Callers therefore need no separate
 * check for whether anything was installed.
 */
#include "platform/Images.h"

namespace {

// The images of a process that installed none: nothing can be read or written.
class NoImages final : public Images {
public:
    ImageRef file(const std::string&) override { return nullptr; }
    ImageRef draw(const Image&, ImageSize) override { return nullptr; }
    std::optional<std::string> jpeg(const Image&, int) override { return std::nullopt; }
    std::string dataFolder() const override { return {}; }
    bool makeFolder(const std::string&) override { return false; }
    bool exists(const std::string&) override { return false; }
    std::optional<std::string> read(const std::string&) override { return std::nullopt; }
    bool write(const std::string&, const std::string&) override { return false; }
    bool remove(const std::string&) override { return false; }
    std::vector<std::string> filesIn(const std::string&) override { return {}; }
};

// Read and written without a lock, so Install() has to come before other threads start calling
// Installed().
Images* InstalledImages = nullptr;

} // namespace

Images& Images::Installed() {
    static NoImages none;
    return InstalledImages ? *InstalledImages : none;
}

void Images::Install(Images* images) {
    InstalledImages = images;
}
