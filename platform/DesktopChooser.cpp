/*
 * Passes a file choice to the installed desktop chooser, or returns false so that the caller shows
 * its own.
 */
#include "platform/DesktopChooser.h"

namespace {

// The chooser of a process that installed none: the app's own chooser is used.
class AbsentChooser final : public DesktopChooser {
public:
    bool offered() const override { return false; }
    void choose(const DesktopChoice&, Chosen chosen) override { chosen(std::nullopt); }
};

DesktopChooser* InstalledChooser = nullptr;

} // namespace

DesktopChooser& DesktopChooser::Main() {
    static AbsentChooser absent;
    return InstalledChooser ? *InstalledChooser : absent;
}

void DesktopChooser::Install(DesktopChooser* chooser) {
    InstalledChooser = chooser;
}

bool DesktopChooser::AskIfOffered(const DesktopChoice& choice,
                                  std::function<void(const std::string& path)> chosen) {
    // Looked up once, so the chooser asked is the one that said it was offered.
    DesktopChooser& desktop = Main();
    if (!desktop.offered()) return false;
    // A cancel or failure arrives as nullopt and stops here: after true, the caller may hear
    // nothing.
    desktop.choose(choice, [chosen = std::move(chosen)](const std::optional<std::string>& path) {
        if (path && chosen) chosen(*path);
    });
    return true;
}
