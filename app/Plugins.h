#pragma once
// The app's heavy parts that not every start needs are Qt plugins, loaded the first time they are
// used: the real camera (adapters/qt/QtCameraPlugin.h, with QtMultimedia and the QR reader, which
// also reads pictures of codes) and the real Bluetooth central
// (adapters/bluetooth/QtCentralPlugin.h, with QtBluetooth and QtNetwork). The plugins lie in the
// app's own folder for them, relative to the program's folder and the same in the build tree as
// installed (KS_PLUGIN_FOLDER); they are never looked for elsewhere. On the main thread.

#include "platform/Camera.h"

#include <QString>
#include <string>

class QtCentralMaker;

// The folder the plugins lie in, for the program in `programFolder`.
QString AppPluginFolder(const QString& programFolder);

// The camera of the plugin in `folder`, made with the program's own needs; or none, and why not.
struct AppCameraLoaded {
    Camera* camera = nullptr;
    std::string problem;
};
AppCameraLoaded AppLoadCamera(const QString& folder);

// The maker of centrals of the plugin in `folder`; or none, and why not.
struct AppCentralLoaded {
    QtCentralMaker* maker = nullptr;
    std::string problem;
};
AppCentralLoaded AppLoadCentral(const QString& folder);

// Install the phone's camera and Bluetooth central from the plugins beside the program, each
// loaded when first used. Without its plugin the app runs on, as on a computer without a camera or
// without Bluetooth, and says once on its log why.
void AppInstallLoadedCamera();
void AppInstallLoadedBluetooth();
