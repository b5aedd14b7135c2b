#pragma once

#include <filesystem>
#include <string>

namespace Platform {

// The device identifier: a random UUID made on first run and kept in its own file. An unreadable or
// malformed file is set aside and a new identifier made.
std::string LoadOrCreateDeviceId(const std::filesystem::path& file);
bool IsUuid(const std::string& text);

} // namespace Platform
