#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Quillmoor {

// One copy of the game per storage folder: an flock on a file in it, held while the program runs. The
// kernel drops it when the process ends in any way (a kill -9 included), so nothing stale is left.
class StorageLock {
public:
    static constexpr const char* FILE_NAME = "quillmoor.lock";

    // The lock, or nothing when another process holds it; `why` then says so in a sentence for the
    // player. Throws IoError when the lock file cannot be opened at all.
    static std::optional<StorageLock> Acquire(const std::filesystem::path& storage, std::string& why);

    StorageLock(StorageLock&& other) noexcept;
    StorageLock& operator=(StorageLock&&) = delete;
    StorageLock(const StorageLock&) = delete;
    ~StorageLock();

private:
    explicit StorageLock(int fd) : fd(fd) {}
    int fd = -1;
};

} // namespace Quillmoor
