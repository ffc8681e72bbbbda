#include "fakes/FakePictures.h"

FakePictures::FakePictures() {
    Pictures::Install(this);
}

FakePictures::~FakePictures() {
    Pictures::Install(nullptr);
}

std::optional<std::vector<std::string>> FakePictures::list(const std::string& folder) {
    const auto found = folders.find(folder);
    if (found == folders.end()) return std::nullopt;
    return found->second;
}
