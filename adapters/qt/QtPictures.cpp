/*
 * Finds pictures by file name alone: each suffix Qt's image readers report becomes a name filter,
 * and no file is opened or decoded.
 */
#include "adapters/qt/QtPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>

std::string QtPictures::folder() const {
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation).toStdString();
}

std::optional<std::vector<std::string>> QtPictures::list(const std::string& folder) {
    const QFileInfo info(QString::fromStdString(folder));
    // Listing a folder needs read and execute permission; without them the answer is none, unlike
    // the empty list of a folder without pictures.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) return std::nullopt;
    QStringList patterns;
    for (const QByteArray& suffix : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(suffix);
    QDir dir(info.absoluteFilePath());
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Time | QDir::IgnoreCase);
    std::vector<std::string> paths;
    for (const QFileInfo& file : dir.entryInfoList())
        paths.push_back(file.absoluteFilePath().toStdString());
    return paths;
}
