#include "app/StorageLock.h"

#include "platform/ContractError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

namespace Quillmoor {

namespace {

// The holder's process id as it wrote it, or nothing when the file holds none.
std::optional<long> HolderOf(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) {
        return std::nullopt;
    }
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return pid > 0 && end != text ? std::optional<long>(pid) : std::nullopt;
}

} // namespace

std::optional<StorageLock> StorageLock::Acquire(const std::filesystem::path& storage, std::string& why) {
    const std::filesystem::path file = storage / FILE_NAME;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    std::string warning;
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A folder this copy cannot write to: a lock file already there still locks when opened to read.
        warning = std::strerror(errno);
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            // Nor can any other copy have made one, or write anything here: nothing to protect.
            StorageLock none(-1);
            none.warning = "No lock file can be made in " + storage.string() + " (" + warning +
                           "): another copy on this folder would not be noticed";
            return none;
        }
    }
    if (fd < 0) {
        throw Platform::IoError("Can't open the lock file " + file.string() + ": " + std::strerror(errno));
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        const int error = errno;
        if (error == EWOULDBLOCK) {
            const std::optional<long> holder = HolderOf(fd);
            ::close(fd);
            why = "The game is already running with the data folder " + storage.string() +
                  (holder ? " (process " + std::to_string(*holder) + ")" : std::string()) +
                  ". Close that copy first, or start this one with another --data-dir.";
            return std::nullopt;
        }
        ::close(fd);
        throw Platform::IoError("Can't lock " + file.string() + ": " + std::strerror(error));
    }
    // Our process id, for the message a second copy gives; the lock does not depend on it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (warning.empty() && (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0)) {
        warning = "The lock file " + file.string() + " does not name this process: " + std::strerror(errno);
    }
    StorageLock lock(fd);
    lock.warning = std::move(warning);
    return lock;
}

StorageLock::StorageLock(StorageLock&& other) noexcept : fd(other.fd), warning(std::move(other.warning)) {
    other.fd = -1;
}

StorageLock::~StorageLock() {
    if (fd >= 0) {
        ::close(fd);
    }
}

} // namespace Quillmoor
