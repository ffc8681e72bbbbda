#pragma once
// The secure store on the system keyring through QtKeychain (the Secret Service on Linux, the
// Keychain on Apple platforms): one item per gateway address, exactly as stored, under the
// service "Kerbsentinel". Keys are read into memory once at start-up and served from there;
// writes and deletes go to the keyring in the background, in order. When the keyring cannot be
// reached, keys live in memory for this run only: nothing is ever written anywhere else.

#include "platform/SecureStore.h"

#include <QObject>
#include <QString>
#include <map>
#include <vector>

class QtSecureStore final : public SecureStore {
public:
    explicit QtSecureStore(QString service = QStringLiteral("Kerbsentinel"));
    ~QtSecureStore() override;
    QtSecureStore(const QtSecureStore&) = delete;
    QtSecureStore& operator=(const QtSecureStore&) = delete;

    // ---- Start-up only, before any screen exists: these wait for the keyring ----

    // Finds out whether the keyring takes and gives back keys, by writing and deleting a probe
    // item. Returns persistent(). Until it has been called, keys live in memory only.
    bool open();
    // Reads the keys of the addresses that memory does not hold yet. Does nothing when the
    // keyring cannot be reached.
    void load(const std::vector<std::string>& addresses);

    // ---- The running app: memory now, the keyring in the background ----

    std::optional<std::string> get(std::string_view address) override;
    void set(std::string_view address, std::string_view text) override;
    void remove(std::string_view address) override;
    // False until open() reached the keyring, and for good once a write or delete failed.
    bool persistent() const override { return _persistent; }

    // Writes and deletes still on their way to the keyring.
    int pending() const { return _pending; }

private:
    QString _service;
    std::map<std::string, std::string, std::less<>> _texts;
    bool _persistent = false;
    int _pending = 0;
    QObject _context; // receives job results; none arrives once the store is gone
};
