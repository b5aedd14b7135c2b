/*
 * Reads a JSON number as an int, giving nothing instead of a wrapped or rounded value.
 */
#include "settings/store/JsonValues.h"

#include <cstdint>
#include <limits>

namespace JsonValues {

std::optional<int> ReadInt32(const nlohmann::json& value) {
    constexpr std::int64_t low = std::numeric_limits<int>::min();
    constexpr std::int64_t high = std::numeric_limits<int>::max();
    // Unsigned goes first because is_number_integer is true for it as well: 18446744073709551615
    // read as int64 would become -1 and pass the range check.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(high)) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number < low || number > high) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    return std::nullopt;
}

} // namespace JsonValues
