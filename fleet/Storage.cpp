#include "fleet/Storage.h"

#include "platform/KeyValueStore.h"

#include <charconv>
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

// The value as the library writes it: compact, UTF-8 as it is, bad bytes as U+FFFD.
void Dump(const json& value, std::string& out) {
    out += value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A text the library copies unchanged between quotes: printable ASCII without quote or backslash.
bool Plain(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') return false;
    }
    return true;
}

void WriteText(const std::string& text, std::string& out) {
    if (!Plain(text)) return Dump(json(text), out);
    out += '"';
    out += text;
    out += '"';
}

template <typename Number>
void WriteNumber(Number number, std::string& out) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

void Write(const json& value, std::string& out) {
    switch (value.type()) {
    case json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.get_ref<const json::object_t&>()) {
            if (!first) out += ',';
            first = false;
            WriteText(key, out);
            out += ':';
            Write(item, out);
        }
        out += '}';
        return;
    }
    case json::value_t::array: {
        out += '[';
        bool first = true;
        for (const json& item : value.get_ref<const json::array_t&>()) {
            if (!first) out += ',';
            first = false;
            Write(item, out);
        }
        out += ']';
        return;
    }
    case json::value_t::string:
        return WriteText(value.get_ref<const std::string&>(), out);
    case json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case json::value_t::null:
        out += "null";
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
    Write(*value, text);
    return KeyValueStore::Main().set(key, text);
}
