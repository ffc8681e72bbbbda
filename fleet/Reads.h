#pragma once
// Reads of stored JSON that tolerate missing keys and values of the wrong type, and the two ways
// stored texts are compared.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The string under `key` of the container, or the fallback when the container is none or not an
// object, or the value is missing or not a string.
std::string Str(const nlohmann::json* container, std::string_view key,
                std::string_view fallback = "");

// The array under `key` of the container, or an empty array otherwise.
const nlohmann::json& Arr(const nlohmann::json* container, std::string_view key);

// Gateway addresses, gateway names and detail labels are compared without regard to case
// (ASCII letters); vehicle names, photo file names and windows exactly.
bool FleetSameIgnoringCase(std::string_view a, std::string_view b);
// The text with its ASCII letters in lower case: two texts are the same ignoring case exactly
// when these are equal, so it keys a look-up by address.
std::string FleetFoldCase(std::string_view text);

// True for the two forms a gateway address takes: a Bluetooth device address ("AA:BB:CC:DD:EE:FF")
// or a UUID text (8-4-4-4-12 hexadecimal digits), in either letter case.
bool FleetIsAddress(std::string_view text);
