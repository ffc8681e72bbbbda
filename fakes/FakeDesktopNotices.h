#pragma once
// Desktop notices for tests: installs itself for its lifetime and keeps what is shown.

#include "platform/DesktopNotices.h"

#include <map>
#include <string>

class FakeDesktopNotices final : public DesktopNotices {
public:
    FakeDesktopNotices();
    ~FakeDesktopNotices() override;
    FakeDesktopNotices(const FakeDesktopNotices&) = delete;
    FakeDesktopNotices& operator=(const FakeDesktopNotices&) = delete;

    void post(const std::string& id, const std::string& text) override;
    void withdraw(const std::string& id) override;

    std::map<std::string, std::string> shown; // the text shown under each id
    int posts = 0;                            // every post, replacing or not
};
