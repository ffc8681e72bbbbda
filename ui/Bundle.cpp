/*
 * Looks up settings, file paths and drawings among the resources compiled into the program. A
 * setting comes from a replacement dictionary while one is set, otherwise from the embedded
 * property list, which is parsed on first need and then kept. The parser is two functions that
 * call each other for nested values, each leaving the reader at the end of the element it was
 * given.
 */
#include "ui/Bundle.h"

#include <QResource>
#include <QVariantList>
#include <QXmlStreamReader>
#include <map>

namespace {

const QString BundleRoot = QStringLiteral(":/bundle/");

std::optional<QVariantMap>& Replaced() {
    static std::optional<QVariantMap> replaced;
    return replaced;
}

const QVariantMap& Embedded() {
    static const QVariantMap info = [] {
        // Where it lies in the program (stored uncompressed)
        const QResource file(BundleRoot + QStringLiteral("Info.plist"));
        if (!file.isValid()) return QVariantMap();
        return UiReadPropertyList(file.uncompressedData());
    }();
    return info;
}

QVariant ReadValue(QXmlStreamReader& xml);

// The reader stands on the start of a <dict>.
QVariantMap ReadDict(QXmlStreamReader& xml) {
    QVariantMap map;
    QString key;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("key")) {
            key = xml.readElementText();
        } else {
            // A value is filed under the key read before it; a repeated key keeps its last value.
            map.insert(key, ReadValue(xml));
        }
    }
    return map;
}

QVariant ReadValue(QXmlStreamReader& xml) {
    const auto name = xml.name();
    if (name == QLatin1String("dict")) return ReadDict(xml);
    if (name == QLatin1String("array")) {
        QVariantList list;
        while (xml.readNextStartElement())
            list.append(ReadValue(xml));
        return list;
    }
    if (name == QLatin1String("string")) return xml.readElementText();
    if (name == QLatin1String("integer")) return xml.readElementText().trimmed().toLongLong();
    if (name == QLatin1String("real")) return xml.readElementText().trimmed().toDouble();
    if (name == QLatin1String("true") || name == QLatin1String("false")) {
        const bool value = name == QLatin1String("true");
        // Moves on to the closing tag. Without this the caller's loop would meet that tag next,
        // take it for the end of the dict or array, and drop the entries that follow.
        xml.skipCurrentElement();
        return value;
    }
    // Data and dates are not read; they keep their text.
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

} // namespace

QVariantMap UiReadPropertyList(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("plist")) return {};
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("dict")) return {};
    QVariantMap map = ReadDict(xml);
    // Malformed XML gives an empty map, not the part read before the error.
    return xml.hasError() ? QVariantMap() : map;
}

QVariant UiInfoValue(const QString& key) {
    // A replacement hides the embedded list entirely: a key it lacks gives an invalid QVariant,
    // with no second lookup.
    const QVariantMap& info = Replaced() ? *Replaced() : Embedded();
    return info.value(key);
}

void UiSetInfoDictionary(std::optional<QVariantMap> dictionary) {
    Replaced() = std::move(dictionary);
}

QString UiBundlePath(const QString& name, const QString& type) {
    const QString path = BundleRoot + name + QLatin1Char('.') + type;
    return QResource(path).isValid() ? path : QString();
}

const std::optional<UiDrawing>& UiBundleDrawing(const QString& name) {
    // Each name is read once, and an empty result is kept too. Map entries do not move, so
    // references already returned stay valid as more are added.
    static std::map<QString, std::optional<UiDrawing>> read;
    auto found = read.find(name);
    if (found == read.end())
        found =
            read.emplace(name, UiReadDrawingFile(BundleRoot + name + QStringLiteral(".svg"))).first;
    return found->second;
}
