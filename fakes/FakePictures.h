#pragma once
// The user's pictures for tests: installs itself for its lifetime and lists what a test puts in
// `folders`; a folder it does not hold cannot be read.

#include "platform/Pictures.h"

#include <map>

class FakePictures final : public Pictures {
public:
    FakePictures();
    ~FakePictures() override;
    FakePictures(const FakePictures&) = delete;
    FakePictures& operator=(const FakePictures&) = delete;

    std::string folder() const override { return pictures; }
    std::optional<std::vector<std::string>> list(const std::string& folder) override;

    std::string pictures = "/pictures";
    // Each folder's picture paths, newest first.
    std::map<std::string, std::vector<std::string>> folders;
};
