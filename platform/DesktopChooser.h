#pragma once
// The desktop's own file chooser, where the desktop offers one (a desktop portal on Linux): the
// screens ask it instead of opening the app's in-window chooser, which stays for desktops (and
// tests) without one. The app installs the desktop's (adapters/qt/QtPortalChooser.h); until then,
// none is offered.

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct DesktopChoice {
    enum class Form { Open, Save };
    Form form = Form::Open;
    std::string title;
    // What the files are called in the chooser's filter ("Backups"), and what they are: name
    // patterns ("*.kbackup") and media types ("image/*").
    std::string kind;
    std::vector<std::string> patterns;
    std::vector<std::string> types;
    // The save form's name offered.
    std::string name;
};

class DesktopChooser {
public:
    using Chosen = std::function<void(const std::optional<std::string>& path)>;

    virtual ~DesktopChooser() = default;

    // Whether the desktop's chooser can be asked now.
    virtual bool offered() const = 0;
    // Asks the desktop's chooser; `chosen` gets the local path chosen, or none when the user
    // cancels or the chooser fails, later on the main thread.
    virtual void choose(const DesktopChoice& choice, Chosen chosen) = 0;

    // Asks the installed chooser when it is offered, and hands on only a path chosen; false when
    // none is offered (the caller then opens the app's own chooser).
    static bool AskIfOffered(const DesktopChoice& choice,
                             std::function<void(const std::string& path)> chosen);

    // The installed chooser. Until one is installed, a chooser that is never offered.
    static DesktopChooser& Main();

    // Installs the chooser; the caller keeps it alive for as long as it is installed. Installing
    // nullptr goes back to the default.
    static void Install(DesktopChooser* chooser);
};
