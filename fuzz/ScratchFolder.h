#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// One folder per harness process (libFuzzer's -jobs runs several), on tmpfs when there is one so that
// the flushes of every save stay cheap. Removed when the process ends normally.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        auto path = base / ("quillmoor-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return path;
    }();
    return folder;
}

// The settings file of one harness run, removed together with what a previous run set aside.
inline std::filesystem::path FreshSettingsFile() {
    const auto file = ScratchFolder() / "settings.json";
    std::error_code ec;
    std::filesystem::remove(file, ec);
    std::filesystem::remove(file.string() + ".corrupt", ec);
    return file;
}
