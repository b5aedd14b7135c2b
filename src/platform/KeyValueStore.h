#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Stored settings: strings and integers by key, kept as one JSON object in one file. Changes live in
// memory until Save. A file that cannot be parsed is set aside and the store starts empty. A file with
// bytes that are not UTF-8, or with values nested or grown past the bounds below, is set aside as well,
// but what can be read of it is kept (the bytes replaced, those values dropped) and written back.
// text with every byte that does not belong to a UTF-8 character replaced by U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view text);

class KeyValueStore {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 8 * 1024 * 1024;
    static constexpr std::size_t MAX_VALUE_BYTES = 1024 * 1024;
    static constexpr int MAX_DEPTH = 32;

    explicit KeyValueStore(std::filesystem::path file);
    ~KeyValueStore();
    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;

    bool HasKey(const std::string& key) const;
    bool HoldsString(const std::string& key) const;
    std::vector<std::string> Keys() const;
    // Stores a copy of the value under `from`, whatever its kind, as `to`; nothing when `from` is missing.
    void CopyValue(const std::string& from, const std::string& to);
    // The stored value, or fallback when the key is missing or holds another type.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the file atomically; throws IoError when it cannot.
    void Save() const;
    const std::filesystem::path& File() const { return file; }

private:
    std::filesystem::path file;
    std::unique_ptr<nlohmann::json> values;
};

} // namespace Platform
