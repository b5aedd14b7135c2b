#pragma once

#include <nlohmann/json.hpp>
#include <optional>

// Strict reads for stored documents: a member of the wrong kind means the document is damaged.
namespace JsonValues {

// A whole number that fits a 32-bit signed int; 1.5, "1" or 2^31 are not.
std::optional<int> ReadInt32(const nlohmann::json& value);

} // namespace JsonValues
