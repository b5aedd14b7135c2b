#pragma once

#include <string>

namespace GameScore {

// Lower-case hex SHA-256 of a text; throws std::runtime_error when the library fails.
std::string Sha256Hex(const std::string& text);

} // namespace GameScore
