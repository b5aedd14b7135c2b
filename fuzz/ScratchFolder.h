#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

// A folder for one harness input, removed again when the input is done (libFuzzer ends its process
// without running exit handlers, so nothing may be left for later). One name per process, since
// libFuzzer's -jobs runs several; on tmpfs when there is one, so the flushes of every save stay cheap.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        const auto base = std::filesystem::is_directory("/dev/shm", ec)
                              ? std::filesystem::path("/dev/shm")
                              : std::filesystem::temp_directory_path();
        folder = base / ("quillmoor-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder, ec);
        std::filesystem::create_directories(folder);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path SettingsFile() const { return folder / "settings.json"; }

private:
    std::filesystem::path folder;
};
