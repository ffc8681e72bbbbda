#include "app/Trial.h"

#include "adapters/qt/QtPrivateFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

constexpr const char* Prefix = "kerbsentinel-trial-";
// The lock a running process holds in its trial folder.
constexpr const char* LockName = ".running";

// Whether a process holds the folder's lock: yes, no, or the folder has no lock file.
enum class Held { Yes, No, NoLock };

Held LockHeld(const QString& folder) {
#if defined(Q_OS_UNIX)
    const QByteArray lock = QFile::encodeName(folder + QLatin1Char('/') + LockName);
    const int fd = ::open(lock.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return Held::NoLock;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free ? Held::No : Held::Yes;
#else
    Q_UNUSED(folder);
    return Held::Yes; // without such locks, a folder is never taken for stale
#endif
}

// The names in the folder that begin like a trial folder's, whatever their case. Compared here
// rather than by a name filter, which QDir matches with a regular expression: a start would then
// bring in the regular-expression engine for this one look at the temporary folder.
QStringList TrialNames(const QString& parent) {
    QStringList names = QDir(parent).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    names.removeIf([](const QString& name) {
        return !name.startsWith(QLatin1String(Prefix), Qt::CaseInsensitive);
    });
    return names;
}

} // namespace

QString AppMakeTrialProfile(const QString& parent) {
    static std::unique_ptr<QTemporaryDir> trial;
    trial = std::make_unique<QTemporaryDir>(parent + QLatin1Char('/') + Prefix +
                                            QStringLiteral("XXXXXX"));
    if (!trial->isValid()) return {};
    QtMakePrivate(trial->path());
#if defined(Q_OS_UNIX)
    // Held until the process ends, however it ends: the descriptor is never closed
    const QByteArray lock = QFile::encodeName(trial->path() + QLatin1Char('/') + LockName);
    const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
#endif
    return trial->path();
}

int AppRemoveStaleTrials(const QString& parent, const QDateTime& now) {
    int removed = 0;
    const QDateTime minuteAgo = now.addSecs(-60);
    for (const QString& name : TrialNames(parent)) {
        const QFileInfo entry(parent + QLatin1Char('/') + name);
        if (!entry.isDir() || entry.isSymLink()) continue; // folders only, never a link to one
#if defined(Q_OS_UNIX)
        if (entry.ownerId() != ::getuid()) continue;
#endif
        const Held held = LockHeld(entry.absoluteFilePath());
        const bool stale =
            held == Held::No || (held == Held::NoLock && entry.lastModified() < minuteAgo);
        if (stale && QDir(entry.absoluteFilePath()).removeRecursively()) ++removed;
    }
    return removed;
}
