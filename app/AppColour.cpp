#include "app/AppColour.h"

#include "platform/ui/Bundle.h"

#include <QRegularExpression>
#include <QVariantList>
#include <optional>

namespace {

// A component as a number: numbers as they are; a text by the number it begins with (0 when it
// begins with none), whatever the user's locale.
std::optional<double> Component(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return value.toDouble();
    case QMetaType::QString: {
        static const QRegularExpression number(
            QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
        const QRegularExpressionMatch match = number.match(value.toString());
        return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

QColor AppColorFromInfo(const QString& key) {
    const QVariant value = UiInfoValue(key);
    if (value.typeId() != QMetaType::QVariantList) return {};
    const QVariantList list = value.toList();
    if (list.size() != 3) return {};
    const std::optional<double> red = Component(list[0]);
    const std::optional<double> green = Component(list[1]);
    const std::optional<double> blue = Component(list[2]);
    if (!red || !green || !blue) return {};
    return QColor::fromRgbF(static_cast<float>(*red / 255), static_cast<float>(*green / 255),
                            static_cast<float>(*blue / 255), 1.0f);
}
