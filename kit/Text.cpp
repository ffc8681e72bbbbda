/*
 * Passes source texts through a replaceable lookup and fills a format's placeholders with
 * arguments. Until a lookup is set, a text comes back as it was given. The lookup is one object
 * shared by the whole process and read on every call. Formatting does not consult it, so a format
 * has to be looked up before it is filled.
 */
#include "kit/Text.h"

#include <cstddef>
#include <vector>

namespace {

KitTextLookup& Lookup() {
    static KitTextLookup lookup;
    return lookup;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the conversion that follows "%" (and the position, when given) at `at`, or 0 when
// the text there is none of the app's conversions.
std::size_t ConversionLength(std::string_view format, std::size_t at) {
    // No entry is the start of another, so their order does not matter; a new one that breaks this
    // must come after the longer spelling.
    for (std::string_view conversion : {"@", "lld", "llu", "ld", "lu", "d", "u"}) {
        if (format.substr(at, conversion.size()) == conversion) return conversion.size();
    }
    return 0;
}

} // namespace

std::string KitText(const char* source) {
    if (source == nullptr) return {};
    return KitText(std::string(source));
}

std::string KitText(const std::string& source) {
    const KitTextLookup& lookup = Lookup();
    return lookup ? lookup(source) : source;
}

void KitSetTextLookup(KitTextLookup lookup) {
    Lookup() = std::move(lookup);
}

std::string KitArg::text() const {
    if (const auto* text = std::get_if<std::string>(&_value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&_value)) return std::to_string(*number);
    return std::to_string(std::get<std::uint64_t>(_value));
}

std::string KitFormat(std::string_view format, std::initializer_list<KitArg> args) {
    const std::vector<KitArg> list(args);
    std::string out;
    out.reserve(format.size() + 16 * list.size());
    std::size_t next = 0; // the argument the next plain placeholder takes
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c != '%' || i + 1 >= format.size()) {
            out += c;
            ++i;
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // An optional position "N$" right after the percent sign.
        std::size_t at = i + 1;
        std::size_t position = 0;
        // The limit keeps the number from overflowing: it stops growing at four digits, 9999 at
        // most.
        while (at < format.size() && IsDigit(format[at]) && position < 1000) {
            position = position * 10 + static_cast<std::size_t>(format[at] - '0');
            ++at;
        }
        const bool positional = at > i + 1 && at < format.size() && format[at] == '$';
        if (positional) {
            ++at;
        } else {
            at = i + 1;
        }
        const std::size_t length = ConversionLength(format, at);
        // Only the percent sign is put out here; the rest follows as plain text, so "%x" stays
        // "%x".
        if (length == 0 || (positional && position == 0)) {
            out += c;
            ++i;
            continue;
        }
        // A position leaves next alone: "%2$@ %@" takes the second argument, then the first. A
        // placeholder without an argument yields nothing.
        const std::size_t index = positional ? position - 1 : next++;
        if (index < list.size()) out += list[index].text();
        i = at + length;
    }
    return out;
}
