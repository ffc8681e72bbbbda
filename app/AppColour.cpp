#include "app/AppColour.h"

#include "ui/Bundle.h"

#include <QVariantList>
#include <optional>

namespace {

bool Digit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The number a text begins with, after ASCII white space: digits with at most one point and at
// least one digit, then an exponent when digits follow its sign; 0 when it begins with none.
// Read by hand, not by a regular expression: that would load and compile one at start-up.
double LeadingNumber(QStringView text) {
    qsizetype at = 0;
    const auto skip = [&text, &at](auto take) {
        while (at < text.size() && take(text[at]))
            ++at;
    };
    skip([](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); });
    const qsizetype start = at;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) ++at;
    const qsizetype whole = at;
    skip(Digit);
    qsizetype digits = at - whole;
    if (at < text.size() && text[at] == u'.') {
        const qsizetype fraction = ++at;
        skip(Digit);
        digits += at - fraction;
    }
    if (digits == 0) return 0;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        qsizetype exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == u'+' || text[exponent] == u'-'))
            ++exponent;
        if (exponent < text.size() && Digit(text[exponent])) {
            at = exponent;
            skip(Digit);
        }
    }
    return text.sliced(start, at - start).toDouble();
}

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
    case QMetaType::QString:
        return LeadingNumber(value.toString());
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
