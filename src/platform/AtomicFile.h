#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Writes the whole file through a temporary beside it, flushed to disk and renamed over the old one, so a
// crash leaves either the old or the new content. Throws IoError naming the file when it cannot.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);
// The whole file, or nothing when it does not exist. Throws IoError when it exists but cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// Moves a file that could not be understood aside as NAME.corrupt (replacing an older one) and logs it.
void SetAsideCorrupt(const std::filesystem::path& path, std::string_view reason);

} // namespace Platform
