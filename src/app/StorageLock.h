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
    // player. In a folder this process cannot write to, a lock file there is still taken; without one the
    // answer holds no lock and a Warning() (nothing can be written there, so nothing can be lost). Throws
    // IoError when the lock file cannot be opened for another reason.
    static std::optional<StorageLock> Acquire(const std::filesystem::path& storage, std::string& why);

    // What the log should hear about the lock; empty when all is well.
    const std::string& Warning() const { return warning; }

    StorageLock(StorageLock&& other) noexcept;
    StorageLock& operator=(StorageLock&&) = delete;
    StorageLock(const StorageLock&) = delete;
    ~StorageLock();

private:
    explicit StorageLock(int fd) : fd(fd) {}
    int fd = -1;
    std::string warning;
};

} // namespace Quillmoor
