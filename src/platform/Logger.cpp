/*
 * Sends each log message to the error stream, an optional size-limited file and any listeners.
 * Write does the output under the mutex and calls the listeners after releasing it. OpenFile,
 * CloseFile and the listener methods take the same mutex, while OpenFd, CloseFd, WriteAll and
 * RotateIfNeeded take none and expect their caller to hold it. The free functions log through one
 * shared Logger, and LogCapture collects messages by listening to it.
 */
#include "platform/Logger.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
} // namespace

void Logger::Write(LogLevel level, std::string_view text) {
    std::vector<std::pair<int, Listener>> snapshot;
    {
        std::lock_guard lock(mutex);
        const bool shown = level >= minimum;
        std::string line = std::string(LevelName(level)) + ": " + Shortened(text, MAX_LINE);
        if (echo && shown) {
            std::cerr << "quillmoor " << line << '\n';
        }
        if (fd >= 0 && shown) {
            line += '\n';
            WriteAll(line);
            fileSize += line.size();
            RotateIfNeeded();
        }
        // Listeners run on a copy, outside the lock, so they may log or add and remove listeners
        // themselves. One removed meanwhile may still get this message.
        snapshot = listeners;
    }
    for (auto& entry : snapshot) {
        // Listeners get the full text at every level; the minimum level and the shortening apply
        // only to the stream and the file.
        entry.second(level, text);
    }
}

void Logger::OpenFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::lock_guard lock(mutex);
    CloseFd();
    filePath = path;
    fileLimit = maxBytes;
    OpenFd(O_APPEND);
    // Appending keeps what an earlier run wrote, so the file may already be at its limit.
    RotateIfNeeded();
}

void Logger::CloseFile() {
    std::lock_guard lock(mutex);
    CloseFd();
}

Logger::~Logger() {
    CloseFd();
}

void Logger::OpenFd(int mode) {
    // Never through a link: one planted at the log's name would have the game write wherever it points.
    fd = ::open(filePath.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | mode, 0644);
    if (fd < 0) {
        std::cerr << "quillmoor: can't open the log " << filePath.string() << ": " << std::strerror(errno)
                  << '\n';
        // With fd left negative, Write skips the file and the other outputs go on.
        fileSize = 0;
        return;
    }
    struct stat info {};
    fileSize = ::fstat(fd, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
}

void Logger::CloseFd() {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

void Logger::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // A signal can interrupt write before anything is written; that is no failure, so it is
        // tried again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        // write may take only part of the bytes, so the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void Logger::RotateIfNeeded() {
    // A limit of 0 means the file is never rotated.
    if (fd < 0 || fileLimit == 0 || fileSize < fileLimit) {
        return;
    }
    CloseFd();
    std::error_code ec;
    // rename replaces an older ".1", so one previous log is kept. The error code form does not
    // throw.
    std::filesystem::rename(filePath, filePath.string() + ".1", ec);
    // If the rename failed, truncating still brings the file back under its limit.
    OpenFd(O_TRUNC);
}

int Logger::AddListener(Listener listener) {
    std::lock_guard lock(mutex);
    // Ids only count up, so an old id can't remove a later listener.
    listeners.emplace_back(++lastId, std::move(listener));
    return lastId;
}

void Logger::RemoveListener(int id) {
    std::lock_guard lock(mutex);
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

Logger& GetLogger() {
    // Built on first use, so code that runs during static initialisation can log too.
    static Logger logger;
    return logger;
}

void LogDebug(std::string_view text) {
    GetLogger().Write(LogLevel::Debug, text);
}
void LogInfo(std::string_view text) {
    GetLogger().Write(LogLevel::Info, text);
}
void LogWarning(std::string_view text) {
    GetLogger().Write(LogLevel::Warning, text);
}
void LogError(std::string_view text) {
    GetLogger().Write(LogLevel::Error, text);
}

std::string Shortened(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return std::string(text);
    }
    // text[keep] is the first byte dropped; if it continues a character, the cut moves back. For
    // 61 C3 A9 with a limit of 2, keep becomes 1 and the result is "a... (2 bytes more)". The note
    // comes on top of the limit.
    std::size_t keep = limit;
    // Cut before a UTF-8 continuation byte's sequence, not inside it.
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) {
        --keep;
    }
    return std::string(text.substr(0, keep)) + "... (" + std::to_string(text.size() - keep) + " bytes more)";
}

LogCapture::LogCapture()
    : id(GetLogger().AddListener([this](LogLevel, std::string_view text) { lines.emplace_back(text); })) {}

LogCapture::~LogCapture() {
    // The listener holds a pointer to this object, so it must be gone before lines is destroyed.
    GetLogger().RemoveListener(id);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines) {
        // Each message is searched alone, so a fragment spread over two messages is not found.
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace Platform
