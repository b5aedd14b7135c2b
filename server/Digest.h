#pragma once

#include <string>

namespace ScoreServer {

// Lower-case hex SHA-256 of the text: the only form in which a device identifier is stored or shown.
std::string Sha256Hex(const std::string& text);

} // namespace ScoreServer
