#include "fleet/Storage.h"

#include "platform/KeyValueStore.h"

std::optional<nlohmann::json> KitLoad(std::string_view key) {
    const std::optional<std::string> bytes = KeyValueStore::Main().data(key);
    if (!bytes) return std::nullopt;
    nlohmann::json value = nlohmann::json::parse(*bytes, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

bool KitSave(std::string_view key, const nlohmann::json* value) {
    if (value == nullptr) return KeyValueStore::Main().remove(key);
    return KeyValueStore::Main().set(
        key, value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
