#include "adapters/qt/QtSecureStore.h"

#include <QEventLoop>
#if defined(__linux__)
#include <sys/prctl.h>
#endif
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace {

// How long start-up waits for one answer of the keyring before it gives up on it.
constexpr int StartUpWaitMilliseconds = 5000;

// The item that open() writes and deletes; no gateway address has this form.
const QString ProbeItem = QStringLiteral("Kerbsentinel keyring check");

QString Item(std::string_view address) {
    return QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()));
}

struct Outcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Runs the job and waits for its outcome in a local event loop: used at start-up only, before
// any screen exists. A job that does not answer in time counts as failed; it deletes itself
// whenever it does finish.
Outcome Wait(QKeychain::Job* job) {
    auto outcome = std::make_shared<Outcome>();
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [outcome, &loop](QKeychain::Job* done) {
        outcome->finished = true;
        outcome->error = done->error();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            outcome->text = read->textData();
        loop.quit();
    });
    QTimer::singleShot(StartUpWaitMilliseconds, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->start();
    loop.exec();
    return *outcome;
}

} // namespace

QtSecureStore::QtSecureStore(QString service) : _service(std::move(service)) {
#if defined(__linux__)
    // The keys are held in memory for the life of the process: as key-holding daemons do, it
    // stays out of core dumps (and out of reach of another process of the user's debugging it).
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}

QtSecureStore::~QtSecureStore() = default;

bool QtSecureStore::open() {
    auto* write = new QKeychain::WritePasswordJob(_service);
    write->setKey(ProbeItem);
    write->setTextData(QStringLiteral("0"));
    const Outcome written = Wait(write);
    if (!written.finished || written.error != QKeychain::NoError) {
        _persistent = false;
        return false;
    }
    auto* erase = new QKeychain::DeletePasswordJob(_service);
    erase->setKey(ProbeItem);
    const Outcome erased = Wait(erase);
    _persistent = erased.finished && erased.error == QKeychain::NoError;
    return _persistent;
}

void QtSecureStore::load(const std::vector<std::string>& addresses) {
    for (const std::string& address : addresses) {
        if (!_persistent) return;
        if (_texts.contains(address)) continue;
        auto* read = new QKeychain::ReadPasswordJob(_service);
        read->setKey(Item(address));
        const Outcome outcome = Wait(read);
        if (outcome.finished && outcome.error == QKeychain::NoError)
            _texts.insert_or_assign(address, outcome.text.toStdString());
        else if (!outcome.finished || outcome.error != QKeychain::EntryNotFound)
            _persistent = false;
    }
}

std::optional<std::string> QtSecureStore::get(std::string_view address) {
    const auto found = _texts.find(address);
    if (found == _texts.end()) return std::nullopt;
    return found->second;
}

void QtSecureStore::set(std::string_view address, std::string_view text) {
    _texts.insert_or_assign(std::string(address), std::string(text));
    if (!_persistent) return;
    auto* job = new QKeychain::WritePasswordJob(_service);
    job->setKey(Item(address));
    job->setTextData(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    ++_pending;
    QObject::connect(job, &QKeychain::Job::finished, &_context, [this](QKeychain::Job* done) {
        --_pending;
        if (done->error() != QKeychain::NoError) _persistent = false;
    });
    job->start();
}

void QtSecureStore::remove(std::string_view address) {
    if (const auto found = _texts.find(address); found != _texts.end()) _texts.erase(found);
    if (!_persistent) return;
    auto* job = new QKeychain::DeletePasswordJob(_service);
    job->setKey(Item(address));
    ++_pending;
    QObject::connect(job, &QKeychain::Job::finished, &_context, [this](QKeychain::Job* done) {
        --_pending;
        // Deleting an item the keyring never had is no failure
        const QKeychain::Error error = done->error();
        if (error != QKeychain::NoError && error != QKeychain::EntryNotFound) _persistent = false;
    });
    job->start();
}
