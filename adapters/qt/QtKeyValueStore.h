#pragma once
// The key-value store on QSettings (the user-defaults store on Apple platforms, elsewhere a file
// of its own format that keeps the bytes verbatim). Every change is on disk when the call
// returns: QSettings writes the whole file to a temporary one and renames it over the old, so a
// crash leaves either the old or the new file, never a mixed one.

#include "platform/KeyValueStore.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QSettings;

class QtKeyValueStore final : public KeyValueStore {
public:
    // The application's own settings, where the platform keeps them (the organisation and
    // application names of QCoreApplication name them).
    QtKeyValueStore();
    // Settings in a file at the path.
    explicit QtKeyValueStore(const QString& file);
    ~QtKeyValueStore() override;
    QtKeyValueStore(const QtKeyValueStore&) = delete;
    QtKeyValueStore& operator=(const QtKeyValueStore&) = delete;

    // The settings file.
    QString file() const;
    // True when, as the store was made, some bytes of its file did not read as entries (a
    // damaged file): they are kept under "settings.unreadable" and carried over by every write.
    bool damaged() const { return _damaged; }
    // Copies the file as it is now beside it ("….damaged", or "….damaged-2" and on when that is
    // taken), private like the file, and gives the copy's path; a copy of the same bytes made
    // before is given instead of a new one. None when it cannot be copied.
    std::optional<QString> keepCopy();

    std::optional<std::string> data(std::string_view key) override;
    // A key holding a line feed is refused.
    bool set(std::string_view key, std::string_view bytes) override;
    bool remove(std::string_view key) override;
    KeyValueFailure failure() const override { return _failure; }

private:
    void afresh();
    bool written();

    std::function<std::unique_ptr<QSettings>()> _open; // opens the settings afresh
    std::unique_ptr<QSettings> _settings;
    bool _damaged = false;
    KeyValueFailure _failure = KeyValueFailure::CannotWrite;
};
