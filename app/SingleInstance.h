#pragma once
// One app per profile. Each app keeps the fleet in memory and saves it whole, so two on one
// profile would lose each other's changes. The window app holds a lock in its profile's data
// folder for as long as it runs, and owns a name on the session bus made from that folder: a
// second start on the same profile finds the lock held, asks the running app over the bus to
// bring its window forward and ends (without a session bus it says the profile is busy); a command
// that writes the fleet finds it held and refuses. A lock left by a process that ended without
// letting go (a crash, a kill) is taken over. Main thread; the claims block while they wait, so
// they run before the event loop does.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

struct AppOptions;
class AppSingleInstance final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kerbsentinel.Kerbsentinel.Profile")

public:
    // For the profile whose data folder is `folder`, which is made when missing.
    explicit AppSingleInstance(const QString& folder);

    enum class Claim {
        Ours,       // the profile is this process's until it ends
        HandedOver, // the app running on it brought its window forward, and said so
        Busy,       // its holder did not answer in time: a command writing the fleet, or a hung app
    };
    // Takes the profile for the window app, and from then on hears the starts that come after;
    // while another holds it, asks that one to bring its window forward, for up to `wait`.
    Claim claimWindow(std::chrono::milliseconds wait = std::chrono::seconds(10));
    // Takes the profile for a command that writes the fleet; false at once while another holds it.
    bool claimCommand();

public slots:
    // Over the session bus, from a later start on this profile: bring the window forward.
    Q_SCRIPTABLE void Raise();

signals:
    // Another start on this profile asked for the window.
    void raiseAsked();

private:
    void listen();
    // True when a later start can ask the holder at all (a session bus is there).
    static bool canAsk();
    // Asks the holder's app to bring its window forward; true once it said it did.
    bool askToRaise(std::chrono::milliseconds wait);

    QLockFile _lock;
    QString _name; // on the session bus
    QString _path; // of this object there
};

// Takes the profile of the window app the options ask for (a trial run's is its own, and needs
// no lock) and brings the app's window forward whenever another start on it asks. Returns the
// exit code when this process is not to run the app: 0 when the app already running on the
// profile brought its window forward, 1 when it did not answer (said on the standard error).
std::optional<int> AppTakeProfile(const AppOptions& options);

// Takes the profile for a command that writes the fleet (--restore); false while an app runs on
// it. The names of the application are set.
bool AppTakeProfileForCommand(const AppOptions& options);
