#pragma once
// Parts of the app that only some uses need are modules, loaded the first time they are needed:
// the camera with the QR code reader (QtMultimedia with its codecs, ZXing), the Bluetooth adapter
// (QtBluetooth with QtNetwork), the backups' crypto (libsodium) and the check that a photo's JPEG
// is whole (libjpeg). A start that needs none of them (a first start, a start on the simulated
// gateways, a look at the Vehicles tab) loads none of their libraries, and the window shows sooner
// in less memory.
//
// A module is a shared library in the app's own folder for them, found from where the program
// itself is (KS_MODULE_FOLDER, relative to the program's folder: the same in the build tree as
// installed). It is never looked for on a path from the environment or the current folder. Its
// code calls into the program's own, which exports its symbols for that.

#include <string>

enum class AppModule { Camera, Bluetooth, Crypto, Jpeg };

// The function `name` of the module, loading the module the first time; nullptr when the module
// cannot be loaded or has no such function (said once on the log). Safe on any thread.
void* AppModuleFunction(AppModule module, const char* name);

// Why the module cannot be used, loading it to find out: empty when it loads and has every
// function the app calls.
std::string AppModuleProblem(AppModule module);

// Installs the phone's camera, Bluetooth central and crypto, each loading its module when first
// used. A camera whose module cannot be loaded finds no device; a central, no Bluetooth; the
// crypto seals and opens nothing, as when none is installed; photos are checked only for running
// whole from marker to marker.
void AppInstallLoadedCamera();
void AppInstallLoadedBluetooth();
void AppInstallLoadedCrypto();
void AppInstallLoadedJpegCheck();
