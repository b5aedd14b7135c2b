#include "platform/AtomicFile.h"

#include "platform/ContractError.h"
#include "platform/Logger.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace Platform {

namespace {
std::string Reason() {
    return std::strerror(errno);
}
} // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            throw IoError("Can't create folder " + path.parent_path().string() + ": " + ec.message());
        }
    }
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw IoError("Can't write " + temporary.string() + ": " + Reason());
    }
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::string why = Reason();
            ::close(fd);
            ::unlink(temporary.c_str());
            throw IoError("Can't write " + temporary.string() + ": " + why);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = Reason();
        ::unlink(temporary.c_str());
        throw IoError("Can't flush " + temporary.string() + ": " + why);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string why = Reason();
        ::unlink(temporary.c_str());
        throw IoError("Can't replace " + path.string() + ": " + why);
    }
    // The rename itself reaches the disk with the folder.
    if (int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw IoError("Can't read " + path.string() + ": " + Reason());
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        throw IoError("Can't read " + path.string());
    }
    return out.str();
}

void SetAsideCorrupt(const std::filesystem::path& path, std::string_view reason) {
    std::filesystem::path aside = path;
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    LogError("corrupt file " + path.string() + " (" + std::string(reason) + ") moved to " + aside.string() +
             (ec ? " failed: " + ec.message() : "") + "; defaults apply");
}

} // namespace Platform
