/*
 * Routes notices to the installed implementation, or drops them while there is none.
 */
#include "platform/DesktopNotices.h"

namespace {

// The notices of a process that installed none.
class SilentNotices final : public DesktopNotices {
public:
    void post(const std::string&, const std::string&) override {}
    void withdraw(const std::string&) override {}
};

DesktopNotices* InstalledNotices = nullptr;

} // namespace

DesktopNotices& DesktopNotices::Main() {
    static SilentNotices silent;
    // Checked on every call, so installing nullptr takes effect at the next Main().
    return InstalledNotices ? *InstalledNotices : silent;
}

void DesktopNotices::Install(DesktopNotices* notices) {
    InstalledNotices = notices;
}
