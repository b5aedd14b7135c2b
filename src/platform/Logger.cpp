#include "platform/Logger.h"

#include <iostream>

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
        std::string line = std::string(LevelName(level)) + ": " + std::string(text);
        if (echo && shown) {
            std::cerr << "quillmoor " << line << '\n';
        }
        if (file.is_open() && shown) {
            file << line << '\n';
            file.flush();
            fileSize += line.size() + 1;
            RotateIfNeeded();
        }
        snapshot = listeners;
    }
    for (auto& entry : snapshot) {
        entry.second(level, text);
    }
}

void Logger::OpenFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::lock_guard lock(mutex);
    file.close();
    filePath = path;
    fileLimit = maxBytes;
    std::error_code ec;
    fileSize = std::filesystem::exists(path, ec) ? std::filesystem::file_size(path, ec) : 0;
    if (ec) {
        fileSize = 0;
    }
    file.open(path, std::ios::app);
    RotateIfNeeded();
}

void Logger::CloseFile() {
    std::lock_guard lock(mutex);
    file.close();
}

void Logger::RotateIfNeeded() {
    if (!file.is_open() || fileLimit == 0 || fileSize < fileLimit) {
        return;
    }
    file.close();
    std::error_code ec;
    std::filesystem::rename(filePath, filePath.string() + ".1", ec);
    file.open(filePath, std::ios::trunc);
    fileSize = 0;
}

int Logger::AddListener(Listener listener) {
    std::lock_guard lock(mutex);
    listeners.emplace_back(++lastId, std::move(listener));
    return lastId;
}

void Logger::RemoveListener(int id) {
    std::lock_guard lock(mutex);
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

Logger& GetLogger() {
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

LogCapture::LogCapture()
    : id(GetLogger().AddListener([this](LogLevel, std::string_view text) { lines.emplace_back(text); })) {}

LogCapture::~LogCapture() {
    GetLogger().RemoveListener(id);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace Platform
