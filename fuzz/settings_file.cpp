// The stored key-value settings file as a start of the game finds it. A file that is not a JSON object is
// moved aside byte for byte and the store starts empty; any other file is left as it is, every string and
// 32-bit integer in it reads as stored (other kinds read as the fallback), and a save keeps them all.
#include "FuzzCheck.h"
#include "ScratchFolder.h"
#include "platform/KeyValueStore.h"
#include "platform/Logger.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace {
constexpr const char* TEXT_FALLBACK = "\x01missing";
constexpr int INT_FALLBACK = -777;

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

std::optional<std::string> Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What GetInt should give: a whole number within int, whether the file wrote it signed or not.
int ExpectedInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? static_cast<int>(number)
                   : INT_FALLBACK;
    }
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
                   ? static_cast<int>(number)
                   : INT_FALLBACK;
    }
    return INT_FALLBACK;
}

void RequireReadsAsStored(const Platform::KeyValueStore& store, const nlohmann::json& values) {
    for (const auto& [key, value] : values.items()) {
        Require(store.HasKey(key), "every stored key is there");
        Require(store.GetString(key, TEXT_FALLBACK) ==
                    (value.is_string() ? value.get<std::string>() : TEXT_FALLBACK),
                "a stored string reads as stored, anything else as the fallback");
        Require(store.GetInt(key, INT_FALLBACK) == ExpectedInt(value),
                "a stored 32-bit integer reads as stored, anything else as the fallback");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::GetLogger().SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text = AsText(data, size);
    const ScratchFolder scratch;
    const auto file = scratch.SettingsFile();
    const auto aside = std::filesystem::path(file.string() + ".corrupt");
    Write(file, text);
    const auto parsed = nlohmann::json::parse(text, nullptr, false);

    Platform::KeyValueStore store(file);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Require(!std::filesystem::exists(file), "an unreadable file leaves its place");
        Require(Read(aside) == text, "an unreadable file is kept aside byte for byte");
        store.Save();
        Require(nlohmann::json::parse(*Read(file)) == nlohmann::json::object(),
                "an unreadable file starts empty");
        return 0;
    }
    Require(Read(file) == text && !std::filesystem::exists(aside), "a readable file is left as it is");
    RequireReadsAsStored(store, parsed);

    store.Save();
    const auto saved = Read(file);
    Platform::KeyValueStore reopened(file);
    RequireReadsAsStored(reopened, parsed);
    reopened.Save();
    Require(Read(file) == saved, "a saved file is saved again unchanged");
    return 0;
}
