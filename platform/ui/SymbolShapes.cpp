#include "platform/ui/SymbolShapes.h"

#include <QDataStream>
#include <QFile>

namespace {

constexpr quint32 Magic = 0x4b535359; // "KSSY"
constexpr quint32 Version = 1;
constexpr auto StreamVersion = QDataStream::Qt_6_0;

} // namespace

bool UiWriteSymbolShapes(const QString& file, double side, const UiSymbolShapes& shapes) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QDataStream stream(&out);
    stream.setVersion(StreamVersion);
    stream << Magic << Version << side << static_cast<quint32>(shapes.size());
    for (const UiSymbolShape& shape : shapes)
        stream << shape.path << shape.colour;
    return stream.status() == QDataStream::Ok && out.flush();
}

std::optional<UiSymbolDrawing> UiReadSymbolShapes(const QByteArray& data) {
    QDataStream stream(data);
    stream.setVersion(StreamVersion);
    quint32 magic = 0, version = 0, count = 0;
    UiSymbolDrawing drawing;
    stream >> magic >> version >> drawing.side >> count;
    if (stream.status() != QDataStream::Ok || magic != Magic || version != Version ||
        !(drawing.side > 0) || count > 1000)
        return std::nullopt;
    drawing.shapes.resize(count);
    for (UiSymbolShape& shape : drawing.shapes)
        stream >> shape.path >> shape.colour;
    if (stream.status() != QDataStream::Ok || !stream.atEnd()) return std::nullopt;
    return drawing;
}
