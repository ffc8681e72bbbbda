#pragma once
// The user-visible texts of the app. Every text shown or put on the status line is an English
// source string passed through KitText; format strings are looked up whole and filled afterwards
// with KitFormat, so that a translation keeps (and may reorder) the placeholders.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// The text to show for an English source string. None (nullptr) gives the empty text; a text the
// installed lookup does not know comes back unchanged.
std::string KitText(const char* source);
std::string KitText(const std::string& source);

// Replaces the lookup behind KitText. The default, and an empty function, is the identity; the
// app installs its translations here once at start-up.
using KitTextLookup = std::function<std::string(const std::string& source)>;
void KitSetTextLookup(KitTextLookup lookup);

// The text to show for a source string that holds a count ("%ld hours"): the language's form
// for that count ("1 hour", "2 hours"). The caller still fills the count in with KitFormat.
std::string KitText(const char* source, long long count);

// Replaces the lookup behind the counted KitText; the default is the identity.
using KitCountLookup = std::function<std::string(const std::string& source, long long count)>;
void KitSetCountLookup(KitCountLookup lookup);

// Marks a source text that reaches KitText later through a variable (day names, tab titles), so
// that the translators' tools find it; returns it unchanged.
constexpr const char* KitNoop(const char* source) {
    return source;
}

// One argument of a format string: a text (for %@) or a whole number (for %ld, %lu, %lld, %d).
class KitArg {
public:
    KitArg(std::string text) : _value(std::move(text)) {}
    KitArg(std::string_view text) : _value(std::string(text)) {}
    KitArg(const char* text) : _value(std::string(text ? text : "")) {}
    KitArg(int number) : _value(static_cast<std::int64_t>(number)) {}
    KitArg(long number) : _value(static_cast<std::int64_t>(number)) {}
    KitArg(long long number) : _value(static_cast<std::int64_t>(number)) {}
    KitArg(unsigned number) : _value(static_cast<std::uint64_t>(number)) {}
    KitArg(unsigned long number) : _value(static_cast<std::uint64_t>(number)) {}
    KitArg(unsigned long long number) : _value(static_cast<std::uint64_t>(number)) {}

    // The argument as it appears in the filled text.
    std::string text() const;

private:
    std::variant<std::string, std::int64_t, std::uint64_t> _value;
};

// Fills the app's format strings: %@, %ld, %lu, %lld, %llu, %d and %u take the next argument;
// the positional forms %1$@, %2$ld … take the numbered one (1-based); %% is a percent sign.
// A placeholder without an argument becomes the empty text, and an unknown conversion is copied
// as it stands, so a faulty translation never crashes the app.
std::string KitFormat(std::string_view format, std::initializer_list<KitArg> args);

// True when the text could be the format filled in: the format's fixed pieces appear in it in
// order, the first at its start and the last at its end, whatever stands in for the
// placeholders. A translation may put a placeholder anywhere, first included.
bool KitFormatMatches(std::string_view format, std::string_view text);
