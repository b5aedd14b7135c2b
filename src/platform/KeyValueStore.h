#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Platform {

// Stored settings: strings and integers by key, kept as one JSON object in one file. Changes live in
// memory until Save. A file that cannot be parsed is set aside and the store starts empty.
class KeyValueStore {
public:
    explicit KeyValueStore(std::filesystem::path file);
    ~KeyValueStore();
    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;

    bool HasKey(const std::string& key) const;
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
