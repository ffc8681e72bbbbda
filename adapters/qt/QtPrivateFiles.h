#pragma once
// The app's own folders and files are for the user alone: the fleet names gateways, addresses and
// details (a lock code among them), and photos show where a vehicle stands. Folders the app makes
// are 0700 and its files 0600 whatever the umask; ones left by earlier versions are tightened on
// start. Where the platform has no such modes, these do what its file system allows.
//
// Any thread.

#include <QString>

// Makes the folder with any missing parents; the folder itself is made private (parents that
// existed are left as they are). False when it is not there afterwards.
bool QtMakePrivateFolder(const QString& path);

// Makes the file (0600) or folder (0700) at the path private; nothing when none is there.
void QtMakePrivate(const QString& path);

// The folder and everything in it, private; links are not followed.
void QtMakePrivateTree(const QString& folder);
