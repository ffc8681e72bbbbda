#include "platform/qt/QtKeyValueStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

QString Key(std::string_view key) {
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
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

} // namespace

QtKeyValueStore::QtKeyValueStore()
    : _open([] { return std::make_unique<QSettings>(); }), _settings(_open()) {}

QtKeyValueStore::QtKeyValueStore(const QString& file)
    : _open([file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); }),
      _settings(_open()) {}

QtKeyValueStore::~QtKeyValueStore() = default;

std::optional<std::string> QtKeyValueStore::data(std::string_view key) {
    const QVariant value = _settings->value(Key(key));
    QByteArray bytes;
    if (value.typeId() == QMetaType::QByteArray)
        bytes = value.toByteArray();
    else if (value.typeId() == QMetaType::QString)
        bytes = value.toString().toUtf8();
    else
        return std::nullopt;
    return bytes.toStdString();
}

bool QtKeyValueStore::set(std::string_view key, std::string_view bytes) {
    afresh();
    _settings->setValue(Key(key), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return written();
}

bool QtKeyValueStore::remove(std::string_view key) {
    afresh();
    _settings->remove(Key(key));
    return written();
}

// Before a write: QSettings keeps reporting its first error for good, so after one each write
// starts on fresh settings and tells its own outcome.
void QtKeyValueStore::afresh() {
    if (_settings->status() != QSettings::NoError) _settings = _open();
    ClearEmptyLock(_settings->fileName());
}

// Writes the change through to disk now rather than at some later event.
bool QtKeyValueStore::written() {
    _settings->sync();
    return _settings->status() == QSettings::NoError;
}
