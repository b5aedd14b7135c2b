// The stored key-value settings file as a start of the game finds it. A file that is not a JSON object is
// moved aside byte for byte and the store starts empty. One that is an object once its bytes that are not
// UTF-8 are replaced, or that holds values nested too deep, is copied aside byte for byte and what can be
// read of it stays. Any other file is left as it is, every string and 32-bit integer in it reads as stored
// (other kinds read as the fallback), and a save keeps them all.
#include "FuzzCheck.h"
#include "ScratchFolder.h"
#include "platform/AtomicFile.h"
#include "platform/KeyValueStore.h"
#include "platform/Logger.h"

#include <algorithm>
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

int Depth(const nlohmann::json& value) {
    int deepest = 0;
    if (value.is_structured()) {
        for (const auto& child : value) {
            deepest = std::max(deepest, Depth(child));
        }
        ++deepest;
    }
    return deepest;
}

std::optional<std::string> NewestAside(const std::filesystem::path& file) {
    const auto copies = Platform::CorruptCopies(file);
    return copies.empty() ? std::nullopt : Read(copies.back());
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
    Write(file, text);
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    const bool repaired = parsed.is_discarded();
    if (repaired) {
        parsed = nlohmann::json::parse(Platform::ReplaceInvalidUtf8(text), nullptr, false);
    }

    Platform::KeyValueStore store(file);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Require(!std::filesystem::exists(file), "an unreadable file leaves its place");
        Require(NewestAside(file) == text, "an unreadable file is kept aside byte for byte");
        store.Save();
        Require(nlohmann::json::parse(*Read(file)) == nlohmann::json::object(),
                "an unreadable file starts empty");
        return 0;
    }
    bool tooDeep = false;
    for (auto it = parsed.begin(); it != parsed.end();) {
        if (Depth(*it) > Platform::KeyValueStore::MAX_DEPTH) {
            tooDeep = true;
            Require(!store.HasKey(it.key()), "a value nested too deep is dropped");
            it = parsed.erase(it);
        } else {
            ++it;
        }
    }
    if (repaired || tooDeep) {
        Require(NewestAside(file) == text, "a damaged file is copied aside byte for byte");
        Require(Read(file).has_value(), "what can be read of a damaged file is written back");
    } else {
        Require(Read(file) == text && Platform::CorruptCopies(file).empty(),
                "a readable file is left as it is");
    }
    RequireReadsAsStored(store, parsed);

    store.Save();
    const auto saved = Read(file);
    Platform::KeyValueStore reopened(file);
    RequireReadsAsStored(reopened, parsed);
    reopened.Save();
    Require(Read(file) == saved, "a saved file is saved again unchanged");
    return 0;
}
