#include "fleet/Storage.h"

#include "platform/KeyValueStore.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using nlohmann::json;

// True when arrays and objects in the JSON text nest deeper than `deepest` (brackets inside
// strings do not count). Checked before parsing: the parser itself takes any depth.
bool DeeperThan(std::string_view text, int deepest) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// ---- Writing: the text the library's compact dump gives, without its cost ----
// A depot's fleet document is half a megabyte of short plain texts, and the library writes it a
// byte at a time through a decoder. The writer below copies such texts whole and hands anything
// else (texts to escape or to repair, fractions, binary values) to the library, value by value,
// so the bytes stay exactly the library's.

// Text gathered on the stack and added to the string a few kilobytes at a time: the document is
// tens of thousands of short pieces, and appending each to the string costs more than copying it.
class TextOut {
public:
    explicit TextOut(std::string& out) : _out(out) {}
    ~TextOut() { flush(); }
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    void put(char c) {
        if (_used == sizeof _buffer) flush();
        _buffer[_used++] = c;
    }
    void put(std::string_view text) {
        if (text.size() > sizeof _buffer - _used) {
            flush();
            if (text.size() > sizeof _buffer) {
                _out += text;
                return;
            }
        }
        std::memcpy(_buffer + _used, text.data(), text.size());
        _used += text.size();
    }

private:
    void flush() {
        _out.append(_buffer, _used);
        _used = 0;
    }

    std::string& _out;
    char _buffer[4096];
    std::size_t _used = 0;
};

// The value as the library writes it: compact, UTF-8 as it is, bad bytes as U+FFFD.
void Dump(const json& value, TextOut& out) {
    out.put(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

// A text the library copies unchanged between quotes: printable ASCII without quote or backslash.
// Looked at eight bytes at a time, each test true exactly when some byte of the word fails it.
bool Plain(std::string_view text) {
    constexpr std::uint64_t Ones = 0x0101010101010101, Highs = 0x8080808080808080;
    const auto hasZero = [](std::uint64_t w) { return (w - Ones) & ~w & Highs; };
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        const std::uint64_t below = (w - Ones * 0x20) & ~w & Highs; // a byte below 0x20
        if ((w & Highs) | below | hasZero(w ^ (Ones * '"')) | hasZero(w ^ (Ones * '\\')))
            return false;
    }
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\') return false;
    }
    return true;
}

void WriteText(const std::string& text, TextOut& out) {
    if (!Plain(text)) return Dump(json(text), out);
    out.put('"');
    out.put(text);
    out.put('"');
}

template <typename Number>
void WriteNumber(Number number, TextOut& out) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.put(std::string_view(digits, end - digits));
}

void Write(const json& value, TextOut& out) {
    switch (value.type()) {
    case json::value_t::object: {
        out.put('{');
        bool first = true;
        for (const auto& [key, item] : value.get_ref<const json::object_t&>()) {
            if (!first) out.put(',');
            first = false;
            WriteText(key, out);
            out.put(':');
            Write(item, out);
        }
        out.put('}');
        return;
    }
    case json::value_t::array: {
        out.put('[');
        bool first = true;
        for (const json& item : value.get_ref<const json::array_t&>()) {
            if (!first) out.put(',');
            first = false;
            Write(item, out);
        }
        out.put(']');
        return;
    }
    case json::value_t::string:
        return WriteText(value.get_ref<const std::string&>(), out);
    case json::value_t::boolean:
        out.put(value.get<bool>() ? "true" : "false");
        return;
    case json::value_t::null:
        out.put("null");
        return;
    case json::value_t::number_integer:
        return WriteNumber(value.get<json::number_integer_t>(), out);
    case json::value_t::number_unsigned:
        return WriteNumber(value.get<json::number_unsigned_t>(), out);
    default:
        return Dump(value, out);
    }
}

} // namespace

std::optional<nlohmann::json> KitLoad(std::string_view key) {
    const std::optional<std::string> bytes = KeyValueStore::Main().data(key);
    if (!bytes || DeeperThan(*bytes, KitDeepest)) return std::nullopt;
    nlohmann::json value = nlohmann::json::parse(*bytes, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

bool KitSave(std::string_view key, const nlohmann::json* value) {
    if (value == nullptr) return KeyValueStore::Main().remove(key);
    std::string text;
    {
        TextOut out(text);
        Write(*value, out);
    }
    return KeyValueStore::Main().set(key, text);
}
