#pragma once
// A camera-like photo for the photo benchmarks: a gradient, shapes and sensor noise, saved as a
// phone saves it (quality 92), so that it decodes and compresses like a real one.

#include <QString>

inline constexpr int CameraWidth = 4032;
inline constexpr int CameraHeight = 3024;

// Writes the photo to that path (the same picture every time); false when it cannot be written.
bool BenchWriteCameraJpeg(const QString& path);
