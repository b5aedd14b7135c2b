#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Platform {

// A folder of text files addressed by plain file names (no folders, no ".."). Files are written whole
// (atomically) and read whole.
class DataFolder {
public:
    explicit DataFolder(std::filesystem::path folder);

    void WriteText(const std::string& name, const std::string& text) const;
    // Throws IoError when the file is missing or unreadable: callers test Exists first.
    std::string ReadText(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // Names matching a pattern with * (any run) and ? (one character), sorted.
    std::vector<std::string> List(const std::string& pattern = "*") const;
    // True when a file was removed.
    bool Remove(const std::string& name) const;
    void RemoveAll() const;
    const std::filesystem::path& Folder() const { return folder; }

    static bool Matches(const std::string& pattern, const std::string& name);

private:
    std::filesystem::path PathOf(const std::string& name) const;
    std::filesystem::path folder;
};

} // namespace Platform
