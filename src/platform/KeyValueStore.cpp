#include "platform/KeyValueStore.h"

#include "platform/AtomicFile.h"
#include "platform/Logger.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace Platform {

KeyValueStore::KeyValueStore(std::filesystem::path path)
    : file(std::move(path)), values(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
    std::optional<std::string> text;
    try {
        text = ReadWholeFile(file);
    } catch (const std::exception& e) {
        LogError(e.what());
        return;
    }
    if (!text) {
        return;
    }
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        SetAsideCorrupt(file, parsed.is_discarded() ? "not JSON" : "not a JSON object");
        return;
    }
    *values = std::move(parsed);
}

KeyValueStore::~KeyValueStore() = default;
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

bool KeyValueStore::HasKey(const std::string& key) const {
    return values->contains(key);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values->find(key);
    return it != values->end() && it->is_string() ? it->get<std::string>() : fallback;
}

int KeyValueStore::GetInt(const std::string& key, int fallback) const {
    auto it = values->find(key);
    if (it == values->end() || !it->is_number_integer()) {
        return fallback;
    }
    // Read unsigned values as unsigned: past 2^63 a signed read would wrap into range.
    if (it->is_number_unsigned()) {
        auto u = it->get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? fallback
                                                                               : static_cast<int>(u);
    }
    auto v = it->get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(v);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    (*values)[key] = value;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    (*values)[key] = value;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    values->erase(key);
}

void KeyValueStore::DeleteAll() {
    *values = nlohmann::json::object();
}

void KeyValueStore::Save() const {
    // Invalid UTF-8 in a value is replaced rather than failing the whole save.
    WriteFileAtomically(file, values->dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

} // namespace Platform
