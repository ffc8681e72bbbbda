#include "adapters/qt/QtKeyValueStore.h"

#include "adapters/qt/QtPrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStorageInfo>
#include <algorithm>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

QString Key(std::string_view key) {
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

// ---- The settings file: the values' bytes as they are ----
// INI files escape every quote and byte outside printable ASCII, which for a fleet document
// costs more than all the rest of a save. This format keeps the bytes verbatim:
//   "Kerbsentinel settings 1" LF, then per key: key LF, byte count LF, bytes LF.
// QSettings still writes it through a temporary file renamed over the old one.

constexpr QByteArrayView Header = "Kerbsentinel settings 1\n";

// Reads the entries at the start of the file's bytes into the map; returns where reading stopped,
// the bytes' size when all of them read as entries.
qsizetype ReadEntries(const QByteArray& all, QSettings::SettingsMap& map) {
    if (all.isEmpty()) return 0;
    qsizetype at = all.startsWith(Header) ? Header.size() : 0;
    while (at > 0 && at < all.size()) {
        const qsizetype keyEnd = all.indexOf('\n', at);
        const qsizetype countEnd = keyEnd < 0 ? -1 : all.indexOf('\n', keyEnd + 1);
        if (countEnd < 0) break;
        bool isNumber = false;
        const qlonglong count = all.sliced(keyEnd + 1, countEnd - keyEnd - 1).toLongLong(&isNumber);
        if (!isNumber || count < 0 || count > all.size() - countEnd - 2 ||
            all[countEnd + 1 + count] != '\n')
            break;
        map.insert(QString::fromUtf8(all.sliced(at, keyEnd - at)), all.sliced(countEnd + 1, count));
        at = countEnd + 2 + count;
    }
    return at;
}

// Bytes that do not read as entries (a damaged or foreign file) are kept under
// "settings.unreadable", so the next write carries them over instead of destroying them.
bool ReadSettings(QIODevice& device, QSettings::SettingsMap& map) {
    const QByteArray all = device.readAll();
    const qsizetype at = ReadEntries(all, map);
    if (at < all.size()) map.insert(QStringLiteral("settings.unreadable"), all.sliced(at));
    return true;
}

bool WriteSettings(QIODevice& device, const QSettings::SettingsMap& map) {
    QByteArray text(Header.data(), Header.size());
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        const QByteArray value = entry.value().toByteArray();
        text +=
            entry.key().toUtf8() + '\n' + QByteArray::number(value.size()) + '\n' + value + '\n';
    }
    return device.write(text) == text.size();
}

QSettings::Format SettingsFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("settings"), ReadSettings, WriteSettings);
    return format;
}

// QSettings guards each write with a lock file that holds its writer's process id. A writer
// killed after creating that file but before filling it leaves an empty one, which QSettings
// takes for a live lock until it is 30 seconds old: the next save would hang that long. Such a
// file is removed once no process holds the system lock its writer takes on it.
void ClearEmptyLock(const QString& settingsFile) {
#if defined(Q_OS_UNIX)
    const QString lock = settingsFile + QStringLiteral(".lock");
    const QFileInfo info(lock);
    if (!info.exists() || info.size() != 0) return;
    const int fd = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    const bool abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && QFileInfo(lock).size() == 0;
    if (abandoned) QFile::remove(lock);
    ::close(fd);
#else
    Q_UNUSED(settingsFile);
#endif
}

// True for the name of a save's temporary file beside the settings: the settings' name, a point
// and six ASCII letters or digits. Compared by hand: a name filter or a regular expression would
// load and compile one at start-up.
bool TemporaryOf(QStringView name, QStringView settings) {
    constexpr qsizetype Suffix = 6;
    if (name.size() != settings.size() + 1 + Suffix || !name.startsWith(settings) ||
        name[settings.size()] != u'.')
        return false;
    return std::all_of(name.end() - Suffix, name.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    });
}

// A writer killed in the middle of a save leaves its temporary file ("fleet.ini.Ab12Cd") beside
// the settings. No data is lost, but they would pile up; at start-up, while no other process is
// saving (the settings' own lock is free), such files are removed.
void ClearAbandonedSaves(const QString& settingsFile) {
    ClearEmptyLock(settingsFile);
    const QFileInfo settings(settingsFile);
    QLockFile lock(settingsFile + QStringLiteral(".lock"));
    if (!settings.dir().exists() || !lock.tryLock(0)) return;
    QDirIterator entries(settings.dir().path(), QDir::Files | QDir::Hidden);
    while (entries.hasNext()) {
        entries.next();
        if (TemporaryOf(entries.fileName(), settings.fileName())) QFile::remove(entries.filePath());
    }
}

// The settings file and its folder are the user's alone. A file not there yet is made empty and
// private now: each save replaces it by a file that keeps its modes.
void MakePrivate(const QString& settingsFile) {
    QtMakePrivateFolder(QFileInfo(settingsFile).absolutePath());
    QFile file(settingsFile);
    if (!file.exists() && file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) file.close();
    QtMakePrivate(settingsFile);
}

// True when some of the file's bytes do not read as entries.
bool Damaged(const QString& settingsFile) {
    QFile file(settingsFile);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray all = file.readAll();
    QSettings::SettingsMap map;
    return ReadEntries(all, map) < all.size();
}

} // namespace

QtKeyValueStore::QtKeyValueStore()
    : _open([] {
#if defined(Q_OS_DARWIN)
          // The user-defaults store itself
          return std::make_unique<QSettings>();
#else
          return std::make_unique<QSettings>(SettingsFormat(), QSettings::UserScope,
                                             QCoreApplication::organizationName(),
                                             QCoreApplication::applicationName());
#endif
      }),
      _settings(_open()) {
    MakePrivate(_settings->fileName());
    ClearAbandonedSaves(_settings->fileName());
    _damaged = Damaged(_settings->fileName());
}

QtKeyValueStore::QtKeyValueStore(const QString& file)
    : _open([file] { return std::make_unique<QSettings>(file, SettingsFormat()); }),
      _settings(_open()) {
    MakePrivate(_settings->fileName());
    ClearAbandonedSaves(_settings->fileName());
    _damaged = Damaged(_settings->fileName());
}

QtKeyValueStore::~QtKeyValueStore() = default;

std::optional<std::string> QtKeyValueStore::data(std::string_view key) {
    const QVariant value = _settings->value(Key(key));
    if (value.typeId() != QMetaType::QByteArray) return std::nullopt;
    return value.toByteArray().toStdString();
}

bool QtKeyValueStore::set(std::string_view key, std::string_view bytes) {
    if (key.find('\n') != std::string_view::npos) return false; // the file's separator
    afresh();
    _settings->setValue(Key(key), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return written();
}

bool QtKeyValueStore::remove(std::string_view key) {
    afresh();
    _settings->remove(Key(key));
    return written();
}

QString QtKeyValueStore::file() const {
    return _settings->fileName();
}

std::optional<QString> QtKeyValueStore::keepCopy() {
    const QString original = _settings->fileName();
    QFile file(original);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    // The first free name, or a copy of the same bytes kept on an earlier start
    QString copy = original + QStringLiteral(".damaged");
    for (int number = 2; QFileInfo::exists(copy); ++number) {
        QFile earlier(copy);
        if (earlier.open(QIODevice::ReadOnly) && earlier.readAll() == bytes) return copy;
        copy = original + QStringLiteral(".damaged-%1").arg(number);
    }
    QFile kept(copy);
    if (!kept.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return std::nullopt;
    QtMakePrivate(copy);
    if (kept.write(bytes) != bytes.size() || !kept.flush()) {
        kept.remove();
        return std::nullopt;
    }
    return copy;
}

// Before a write: QSettings keeps reporting its first error for good, so after one each write
// starts on fresh settings and tells its own outcome.
void QtKeyValueStore::afresh() {
    if (_settings->status() != QSettings::NoError) _settings = _open();
    if (!QFileInfo::exists(_settings->fileName())) MakePrivate(_settings->fileName());
    ClearEmptyLock(_settings->fileName());
}

// Writes the change through to disk now rather than at some later event.
bool QtKeyValueStore::written() {
    _settings->sync();
    if (_settings->status() == QSettings::NoError) return true;
    // QSettings tells only that the write failed: a disk without room for another copy of the
    // file is the likely reason when there is so little left
    const QFileInfo settings(_settings->fileName());
    const QStorageInfo disk(settings.absolutePath());
    _failure = disk.isValid() && disk.bytesAvailable() < settings.size() + 64 * 1024
                   ? KeyValueFailure::DiskFull
                   : KeyValueFailure::CannotWrite;
    return false;
}
