#pragma once
// The desktop's own notices, shown outside the window (the phone's notification list, the
// desktop's pop-ups): one notice per id at most; a later one of the same id takes its place. The
// app installs the desktop's (adapters/qt/QtDesktopNotices.h), tests a recording one
// (fakes/FakeDesktopNotices.h). Everything the app tells this way it also shows in its window.

#include <string>

class DesktopNotices {
public:
    virtual ~DesktopNotices() = default;

    // Shows the notice of that id, in place of the one shown under it, if any.
    virtual void post(const std::string& id, const std::string& text) = 0;
    // Takes the notice of that id away; nothing when none is shown.
    virtual void withdraw(const std::string& id) = 0;

    // The installed notices. Until some are installed, notices that show nothing.
    static DesktopNotices& Main();

    // Installs the notices; the caller keeps them alive for as long as they are installed.
    // Installing nullptr goes back to the default.
    static void Install(DesktopNotices* notices);
};
