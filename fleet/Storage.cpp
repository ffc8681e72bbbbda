#include "fleet/Storage.h"

#include "platform/KeyValueStore.h"

namespace {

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
    return KeyValueStore::Main().set(
        key, value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
