#pragma once
// The app's bundle: its Info dictionary (the Info.plist the build embeds, the same file an
// iPhone bundle carries) and its resources by name and type.

#include "ui/Drawing.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// The value of the key in the Info dictionary (dict → QVariantMap, array → QVariantList,
// string → QString, integer → qlonglong, real → double, true/false → bool), or an invalid
// QVariant when the key is missing.
QVariant UiInfoValue(const QString& key);

// Test only: replaces the Info dictionary; none goes back to the embedded one.
void UiSetInfoDictionary(std::optional<QVariantMap> dictionary);

// Reads the top-level dictionary of a property list in XML form; an unreadable one gives an
// empty dictionary.
QVariantMap UiReadPropertyList(const QByteArray& xml);

// The path of the resource "name.type" of the bundle, or the empty string when it has none.
QString UiBundlePath(const QString& name, const QString& type);

// The drawing "name.svg" of the bundle (Drawing.h), read once and shared by every caller (the
// logo shows in every navigation bar, on the welcome page and as the window's icon); none when
// the bundle has none.
const std::optional<UiDrawing>& UiBundleDrawing(const QString& name);
