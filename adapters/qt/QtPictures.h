#pragma once
// The user's pictures on the desktop: the platform's pictures folder (QStandardPaths), read with
// QDir for the files Qt's image readers know, newest first.

#include "platform/Pictures.h"

class QtPictures final : public Pictures {
public:
    std::string folder() const override;
    std::optional<std::vector<std::string>> list(const std::string& folder) override;
};
