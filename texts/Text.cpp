/*
 * Turns English source strings into the text to show, then fills in their arguments. Two
 * replaceable lookups, one plain and one for counts, sit in function-local statics shared by the
 * setters and the KitText overloads. KitFormat and KitFormatMatches both parse with PlaceholderAt,
 * so they agree on what counts as a placeholder. Look a format up first and fill it afterwards,
 * since the lookup receives the unfilled source.
 */
#include "texts/Text.h"

#include <cstddef>
#include <vector>

namespace {

// Being a local static, the lookup is built on first use, so a setter called during static
// initialisation still finds it constructed.
KitTextLookup& Lookup() {
    static KitTextLookup lookup;
    return lookup;
}

KitCountLookup& CountLookup() {
    static KitCountLookup lookup;
    return lookup;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the conversion that follows "%" (and the position, when given) at `at`, or 0 when
// the text there is none of the app's conversions.
std::size_t ConversionLength(std::string_view format, std::size_t at) {
    // No entry is the beginning of another, so their order does not matter; a new one that breaks
    // this must stand before its shorter form.
    for (std::string_view conversion : {"@", "lld", "llu", "ld", "lu", "d", "u"}) {
        if (format.substr(at, conversion.size()) == conversion) return conversion.size();
    }
    return 0;
}

} // namespace

std::string KitText(const char* source) {
    // Building a std::string from a null pointer is undefined, so null must be caught here.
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

std::string KitText(const char* source, long long count) {
    if (source == nullptr) return {};
    const KitCountLookup& lookup = CountLookup();
    // With no count lookup set, the source comes back with its placeholder still in it; the plain
    // lookup is not tried.
    return lookup ? lookup(source, count) : std::string(source);
}

void KitSetCountLookup(KitCountLookup lookup) {
    CountLookup() = std::move(lookup);
}

std::string KitArg::text() const {
    if (const auto* text = std::get_if<std::string>(&_value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&_value)) return std::to_string(*number);
    // Only the unsigned alternative is left here; keeping it apart from the signed one lets values
    // above the int64_t range print correctly.
    return std::to_string(std::get<std::uint64_t>(_value));
}

namespace {

// The placeholder at `i` (a "%" there): its length and its argument position (1-based, 0 when
// not positional), or length 0 when the text there is no placeholder.
struct Placeholder {
    std::size_t length = 0;
    std::size_t position = 0;
};

// For "%2$ld" at i = 0 the digits give position 2, "$" moves `at` to 3, and "ld" adds 2, so the
// result is length 5, position 2.
Placeholder PlaceholderAt(std::string_view format, std::size_t i) {
    // An optional position "N$" right after the percent sign.
    std::size_t at = i + 1;
    std::size_t position = 0;
    // The bound keeps a long run of digits from overflowing: reading stops at four significant
    // digits, and a fifth digit is then not the "$" needed.
    while (at < format.size() && IsDigit(format[at]) && position < 1000) {
        position = position * 10 + static_cast<std::size_t>(format[at] - '0');
        ++at;
    }
    const bool positional = at > i + 1 && at < format.size() && format[at] == '$';
    if (positional) {
        ++at;
    } else {
        // Digits without "$" are no position, so the conversion is looked for right after the
        // percent sign again.
        at = i + 1;
        position = 0;
    }
    const std::size_t length = ConversionLength(format, at);
    // Positions are 1-based, so "%0$@" is rejected and stays literal text.
    if (length == 0 || (positional && position == 0)) return {};
    return {at + length - i, position};
}

} // namespace

bool KitFormatMatches(std::string_view format, std::string_view text) {
    // The fixed pieces between placeholders, "%%" read as "%".
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < format.size();) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            pieces.back() += '%';
            i += 2;
            continue;
        }
        const Placeholder placeholder = format[i] == '%' ? PlaceholderAt(format, i) : Placeholder{};
        if (placeholder.length == 0) {
            pieces.back() += format[i++];
            continue;
        }
        pieces.emplace_back();
        i += placeholder.length;
    }
    // A single piece means no placeholder was found, so the text must be equal to it.
    if (pieces.size() == 1) return text == pieces.front();
    if (!text.starts_with(pieces.front()) || !text.ends_with(pieces.back())) return false;
    std::size_t from = pieces.front().size();
    const std::size_t end = text.size() - pieces.back().size();
    // The first and last pieces may not share characters: "a%@a" against "a" gives from = 1 and
    // end = 0.
    if (end < from) return false;
    for (std::size_t p = 1; p + 1 < pieces.size(); ++p) {
        // Taking the leftmost match leaves the most room for later pieces, so no backtracking is
        // needed. For "%ld of %ld" and "3 of 7", " of " is found at 1 and `from` becomes 5.
        const std::size_t found = text.substr(0, end).find(pieces[p], from);
        if (found == std::string_view::npos) return false;
        from = found + pieces[p].size();
    }
    return true;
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
        const Placeholder placeholder = PlaceholderAt(format, i);
        if (placeholder.length == 0) {
            out += c;
            ++i;
            continue;
        }
        // Positional placeholders leave `next` alone: "%2$@ %@" with a and b gives "b a".
        const std::size_t index = placeholder.position > 0 ? placeholder.position - 1 : next++;
        if (index < list.size()) out += list[index].text();
        i += placeholder.length;
    }
    return out;
}
