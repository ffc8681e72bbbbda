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
    if (!QDir().mkpath(path)) return false;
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
