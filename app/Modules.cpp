#include "app/Modules.h"

#include "platform/Bluetooth.h"
#include "platform/Camera.h"
#include "platform/Crypto.h"
#include "platform/Queue.h"
#include "adapters/qt/QtImages.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QString>
#include <array>
#include <mutex>

namespace {

struct Module {
    const char* file;
    std::array<const char*, 2> functions; // every function the app calls, the unused ones null
};

const Module& Described(AppModule module) {
    static const Module camera{"libks_camera.so", {"ks_camera", "ks_qr_read"}};
    static const Module bluetooth{"libks_bluetooth.so", {"ks_make_central", nullptr}};
    static const Module crypto{"libks_crypto.so", {"ks_crypto", nullptr}};
    static const Module jpeg{"libks_jpeg.so", {"ks_jpeg_covered", nullptr}};
    switch (module) {
    case AppModule::Camera:
        return camera;
    case AppModule::Bluetooth:
        return bluetooth;
    case AppModule::Crypto:
        return crypto;
    case AppModule::Jpeg:
        break;
    }
    return jpeg;
}

// The program's own folder, from the kernel's link to the running program: not from argv[0],
// the environment or the current folder.
QString ProgramFolder() {
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath())
        .absolutePath();
}

struct Loaded {
    QLibrary library;
    bool tried = false;
    QString problem; // why it cannot be used; empty once loaded
};

std::mutex Lock;

// The module, loaded on the first call; under Lock.
Loaded& LoadedModule(AppModule module) {
    static std::array<Loaded, 4> modules;
    Loaded& loaded = modules[static_cast<std::size_t>(module)];
    if (loaded.tried) return loaded;
    loaded.tried = true;
    const QString path =
        QDir::cleanPath(ProgramFolder() + QStringLiteral("/" KS_MODULE_FOLDER "/") +
                        QString::fromLatin1(Described(module).file));
    loaded.library.setFileName(path);
    // Every symbol now: a module that does not fit the program fails here, not in the middle of use
    loaded.library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!QFileInfo::exists(path)) {
        // Said plainly: QLibrary would go on to try other names and folders, and tell of the last
        loaded.problem = path + QStringLiteral(": no such file");
    } else if (!loaded.library.load()) {
        loaded.problem = loaded.library.errorString();
    } else {
        for (const char* function : Described(module).functions) {
            if (function && !loaded.library.resolve(function))
                loaded.problem =
                    path + QStringLiteral(" has no function ") + QString::fromLatin1(function);
        }
    }
    if (!loaded.problem.isEmpty())
        qWarning().noquote() << "kerbsentinel: a module cannot be loaded:" << loaded.problem;
    return loaded;
}

// What the module's function `make` makes (the module's instance of a seam), loading the module;
// nullptr when it cannot be loaded.
template <typename Seam>
Seam* MadeByModule(AppModule module, const char* make) {
    using Make = Seam* (*)();
    const auto function = reinterpret_cast<Make>(AppModuleFunction(module, make));
    return function ? function() : nullptr;
}

// The camera while its module is not loaded yet; then the module's.
class LoadedCamera final : public Camera {
public:
    CameraAuthorization authorizationStatus() const override {
        // A desktop asks no permission for its cameras; without the module there is no camera
        // to ask for either, which opening it says.
        return real() ? real()->authorizationStatus() : CameraAuthorization::Authorized;
    }
    void requestAccess(std::function<void(bool granted)> answer) override {
        if (real()) return real()->requestAccess(std::move(answer));
        Queue::Main().async([answer = std::move(answer)] {
            if (answer) answer(true);
        });
    }
    CameraOpened open() override {
        return real() ? real()->open() : CameraOpened{nullptr, CameraFailure::NoDevice};
    }
    CameraOpened openStills() override {
        return real() ? real()->openStills() : CameraOpened{nullptr, CameraFailure::NoDevice};
    }

private:
    static Camera* real() {
        static Camera* const camera = MadeByModule<Camera>(AppModule::Camera, "ks_camera");
        return camera;
    }
};

// The crypto while its module is not loaded yet; then the module's. Without the module it derives,
// seals and opens nothing, as the crypto of a process that installed none.
class LoadedCrypto final : public Crypto {
public:
    Limits moderate() const override { return real() ? real()->moderate() : Limits{}; }
    Limits smallest() const override { return real() ? real()->smallest() : Limits{}; }
    std::optional<std::string> derive(std::string_view passphrase, std::string_view salt,
                                      Limits limits) override {
        return real() ? real()->derive(passphrase, salt, limits) : std::nullopt;
    }
    std::string seal(std::string_view key, std::string_view nonce, std::string_view associated,
                     std::string_view plaintext) override {
        return real() ? real()->seal(key, nonce, associated, plaintext) : std::string();
    }
    std::optional<std::string> open(std::string_view key, std::string_view nonce,
                                    std::string_view associated, std::string_view sealed) override {
        return real() ? real()->open(key, nonce, associated, sealed) : std::nullopt;
    }
    std::string random(std::size_t count) override {
        return real() ? real()->random(count) : std::string();
    }
    void wipe(std::string& bytes) override {
        if (real()) return real()->wipe(bytes);
        volatile char* p = bytes.data();
        for (std::size_t i = 0; i < bytes.size(); ++i)
            p[i] = 0;
    }

private:
    // Safe on any thread: a backup is sealed and opened in the background.
    static Crypto* real() {
        static Crypto* const crypto = MadeByModule<Crypto>(AppModule::Crypto, "ks_crypto");
        return crypto;
    }
};

} // namespace

void* AppModuleFunction(AppModule module, const char* name) {
    const std::lock_guard<std::mutex> hold(Lock);
    Loaded& loaded = LoadedModule(module);
    if (!loaded.problem.isEmpty()) return nullptr;
    return reinterpret_cast<void*>(loaded.library.resolve(name));
}

std::string AppModuleProblem(AppModule module) {
    const std::lock_guard<std::mutex> hold(Lock);
    return LoadedModule(module).problem.toStdString();
}

void AppInstallLoadedCamera() {
    static LoadedCamera camera;
    Camera::Install(&camera);
}

void AppInstallLoadedBluetooth() {
    BluetoothCentral::InstallMaker([](CentralDelegate& delegate) {
        using Make = BluetoothCentral* (*)(CentralDelegate&);
        const auto make =
            reinterpret_cast<Make>(AppModuleFunction(AppModule::Bluetooth, "ks_make_central"));
        if (!make) return BluetoothCentral::MakeAbsent(delegate);
        return std::unique_ptr<BluetoothCentral>(make(delegate));
    });
}

void AppInstallLoadedCrypto() {
    static LoadedCrypto crypto;
    Crypto::Install(&crypto);
}

void AppInstallLoadedJpegCheck() {
    // On the threads photos are stored on
    QtImages::SetJpegCheck([](const QByteArray& bytes) {
        using Check = bool (*)(const QByteArray&);
        static const auto check =
            reinterpret_cast<Check>(AppModuleFunction(AppModule::Jpeg, "ks_jpeg_covered"));
        return !check || check(bytes);
    });
}
