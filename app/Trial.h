#pragma once
// Trial profiles: the folders in the temporary folder that hold the settings and photos of a run
// on the simulated gateways without --profile. A process holds a lock in its trial folder while
// it runs and removes the folder when it quits; a process that was killed cannot, so each start
// removes the trial folders whose process has ended.

#include <QDateTime>
#include <QString>

// Makes a private trial folder ("kerbsentinel-trial-XXXXXX") in `parent` and holds its lock for
// the life of the process; the folder goes when the process quits. Empty when none can be made.
QString AppMakeTrialProfile(const QString& parent);

// Removes the trial folders in `parent` that no running process holds: those whose lock is free,
// and those without a lock (left by an earlier version) untouched for a minute before `now`. Only
// the user's own folders are looked at. Returns how many were removed.
int AppRemoveStaleTrials(const QString& parent, const QDateTime& now);
