#include "adapters/qt/QtPrivateFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr QFileDevice::Permissions FileModes = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions FolderModes = FileModes | QFileDevice::ExeOwner;

} // namespace

bool QtMakePrivateFolder(const QString& path) {
    // The missing folders from the outermost in, each made private as it is made: a umask of 000
    // would leave the parents mkpath makes open to everyone
    QStringList missing;
    for (QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
         !QFileInfo::exists(folder); folder = QFileInfo(folder).path()) {
        missing.prepend(folder);
        if (QFileInfo(folder).path() == folder) break;
    }
    for (const QString& folder : missing) {
        if (!QDir().mkdir(folder) && !QFileInfo(folder).isDir()) return false;
        QtMakePrivate(folder);
    }
    if (!QFileInfo(path).isDir()) return false;
    QtMakePrivate(path);
    return true;
}

void QtMakePrivate(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists()) return;
    QFile::setPermissions(path, info.isDir() ? FolderModes : FileModes);
}

void QtMakePrivateTree(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return;
    QtMakePrivate(folder);
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        QtMakePrivate(entries.next());
}
