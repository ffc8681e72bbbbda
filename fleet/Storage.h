#pragma once
// JSON values in the key-value store (platform/KeyValueStore.h), for the fleet document.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

// Arrays and objects nest at most this deep in a stored value: far deeper than any document the
// app writes, yet shallow enough that writing the value never runs out of stack.
inline constexpr int KitDeepest = 64;

// The value stored under the key: none when nothing is stored, what is stored is not bytes, or
// the bytes are not JSON text nesting at most KitDeepest deep. Any top-level value is accepted,
// not only a container.
std::optional<nlohmann::json> KitLoad(std::string_view key);

// Stores the value under the key as compact JSON text in UTF-8, replacing what was there; with no
// value (nullptr) removes the key. Text that is not valid UTF-8 is written with U+FFFD in place
// of the bad bytes, so encoding cannot fail. Returns true once the change is in permanent
// storage; on false the stored copy is the earlier one, whole.
bool KitSave(std::string_view key, const nlohmann::json* value);
