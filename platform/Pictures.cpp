/*
 * Gives access to the installed pictures, or to a fallback without any.
 */
#include "platform/Pictures.h"

namespace {

// The pictures of a process that installed none.
class NoPictures final : public Pictures {
public:
    std::string folder() const override { return {}; }
    std::optional<std::vector<std::string>> list(const std::string&) override {
        // None means the folder could not be read; an empty list would mean it holds no pictures.
        return std::nullopt;
    }
};

Pictures* InstalledPictures = nullptr;

} // namespace

Pictures& Pictures::Installed() {
    static NoPictures none;
    return InstalledPictures ? *InstalledPictures : none;
}

void Pictures::Install(Pictures* pictures) {
    InstalledPictures = pictures;
}
