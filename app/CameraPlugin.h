#pragma once
// The real camera lives in a Qt plugin (adapters/qt/QtCameraPlugin.h) that the app loads the first
// time it uses the camera: a start that neither scans nor takes a photo loads no QtMultimedia.
// The plugin lies in the app's own folder for it, relative to the program's folder and the same in
// the build tree as installed (KS_PLUGIN_FOLDER); it is never looked for elsewhere.

#include "platform/Camera.h"

#include <QString>
#include <string>

// The folder the plugin lies in, for the program in `programFolder`.
QString AppCameraPluginFolder(const QString& programFolder);

// The camera of the plugin in `folder`, made with the program's own needs; or none, and why not.
// On the main thread.
struct AppCameraLoaded {
    Camera* camera = nullptr;
    std::string problem;
};
AppCameraLoaded AppLoadCamera(const QString& folder);

// Installs the phone's camera: the plugin's, loaded when the camera is first used. Without the
// plugin the app runs on as on a computer without a camera, and says once on its log why.
void AppInstallLoadedCamera();
