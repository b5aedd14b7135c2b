#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Writes the whole file through a temporary beside it, flushed to disk and renamed over the old one, so a
// crash leaves either the old or the new content. Throws IoError naming the file when it cannot.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);
// Removes the temporaries a write cut short (a kill) left beside path. Only for the file's one writer.
void RemoveStaleTemporaries(const std::filesystem::path& path);
// The whole file, or nothing when it does not exist. Throws IoError when it exists but cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// Moves a file that could not be understood aside as NAME.corrupt-YYYYMMDD-HHMMSS (UTC) and logs it; the
// newest CORRUPT_COPIES_KEPT copies are kept.
void SetAsideCorrupt(const std::filesystem::path& path, std::string_view reason);
// The copies set aside for path, oldest first.
std::vector<std::filesystem::path> CorruptCopies(const std::filesystem::path& path);

inline constexpr std::string_view CORRUPT_MARK = ".corrupt-";
inline constexpr std::size_t CORRUPT_COPIES_KEPT = 3;
// NAME.corrupt-STAMP for the time `when`, with -2, -3... added while `taken` says the name is in use. Also
// names the copies kept inside the settings document.
std::string CorruptCopyName(std::string_view name, std::time_t when,
                            const std::function<bool(const std::string&)>& taken);
bool IsCorruptCopyOf(std::string_view name, std::string_view candidate);
// Copy a of name was made before copy b: by stamp, then by number.
bool CorruptCopyBefore(std::string_view name, std::string_view a, std::string_view b);

} // namespace Platform
