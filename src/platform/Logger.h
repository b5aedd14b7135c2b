#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Debug, Info, Warning, Error };

// One line per event, to stderr and optionally to a file rotated at a size limit. Listeners let tests
// read what was logged.
class Logger {
public:
    // Longer lines are cut: a huge input quoted in a message must not flood the log past its cap.
    static constexpr std::size_t MAX_LINE = 2000;

    Logger() = default;
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    using Listener = std::function<void(LogLevel, std::string_view)>;

    void Write(LogLevel level, std::string_view text);
    void SetEcho(bool toStderr) { echo = toStderr; }
    // Lines below this level reach only the listeners, not stderr or the file (default: info).
    void SetMinimumLevel(LogLevel level) { minimum = level; }
    // Appends to path; when it grows past maxBytes it is renamed to path + ".1" and started anew.
    void OpenFile(const std::filesystem::path& path, std::uintmax_t maxBytes = 1024 * 1024);
    void CloseFile();
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    void RotateIfNeeded();
    void OpenFd(int mode);
    void CloseFd();
    void WriteAll(std::string_view bytes);

    std::mutex mutex;
    bool echo = true;
    LogLevel minimum = LogLevel::Info;
    std::filesystem::path filePath;
    int fd = -1;
    std::uintmax_t fileLimit = 0;
    std::uintmax_t fileSize = 0;
    std::vector<std::pair<int, Listener>> listeners;
    int lastId = 0;
};

// The program's logger. Logging is the one process-wide facility: it owns no game state.
Logger& GetLogger();
// What only a developer following the program's steps wants to read (shown with --verbose).
void LogDebug(std::string_view text);
void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

// text itself when it is at most limit bytes, else its start and how many bytes were left out: for
// quoting outside input in a message.
std::string Shortened(std::string_view text, std::size_t limit = 200);

// Collects log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return lines; }
    bool Contains(std::string_view fragment) const;

private:
    std::vector<std::string> lines;
    int id;
};

} // namespace Platform
