/*
 * Keeps settings in memory as one JSON object and moves them to and from a single file. The
 * constructor does the loading: it reads, checks the size, parses, repairs bad UTF-8 if the first
 * parse fails, and drops values that are too deep or too long. A file that needed repair is set
 * aside before the cleaned settings are saved in its place. After that the getters and setters
 * touch only memory, and Save writes everything back.
 */
#include "platform/KeyValueStore.h"

#include "platform/AtomicFile.h"
#include "platform/Logger.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

namespace Platform {

namespace {

// Deepest nesting below value (a scalar is 0), found without recursion so hostile depth cannot overflow
// the stack. Stops counting once past limit.
int NestingDepth(const nlohmann::json& value, int limit) {
    // An explicit stack of nodes still to visit, each with the number of containers around it.
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&value, 0}};
    int deepest = 0;
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) {
            continue;
        }
        // A container counts as one level even when empty: for [[1]] the outer array gives 1, the
        // inner one 2, and the number adds nothing.
        deepest = std::max(deepest, depth + 1);
        if (deepest > limit) {
            return deepest;
        }
        for (const auto& child : *node) {
            pending.emplace_back(&child, depth + 1);
        }
    }
    return deepest;
}

// Why this stored value is not kept, or empty when it is.
std::string Unkeepable(const nlohmann::json& value) {
    // Depth must be checked first, because dump below recurses into nested values.
    if (NestingDepth(value, KeyValueStore::MAX_DEPTH) > KeyValueStore::MAX_DEPTH) {
        return "nested deeper than " + std::to_string(KeyValueStore::MAX_DEPTH);
    }
    // The length is that of the compact JSON text, quotes and escapes included. The replace
    // handler matters: by default dump throws on invalid UTF-8.
    if (value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size() >
        KeyValueStore::MAX_VALUE_BYTES) {
        return "longer than " + std::to_string(KeyValueStore::MAX_VALUE_BYTES) + " bytes";
    }
    return {};
}

} // namespace

std::string ReplaceInvalidUtf8(std::string_view text) {
    static constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the sequence. A stray continuation byte, or F8 and
        // above, gives 0 and is invalid.
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 0;
        // The sequence must fit in the remaining text. C0 and C1 could only begin overlong
        // two-byte forms, so they are refused here.
        bool valid = length > 0 && i + length <= text.size() && !(length == 2 && c < 0xC2);
        std::uint32_t code = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        // The loop stops at the first bad byte, and code has no meaning after that.
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either.
        valid = valid && !(length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) &&
                !(length == 4 && (code < 0x10000 || code > 0x10FFFF));
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out.append(REPLACEMENT);
            // Only one byte is skipped, so good text right after a broken lead byte survives: C3
            // 41 becomes U+FFFD followed by "A".
            ++i;
        }
    }
    return out;
}

KeyValueStore::KeyValueStore(std::filesystem::path path)
    : file(std::move(path)), values(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
    RemoveStaleTemporaries(file);
    std::optional<std::string> text;
    try {
        text = ReadWholeFile(file);
    } catch (const std::exception& e) {
        LogError(e.what());
        // When reading fails, the store starts empty and the file is not set aside.
        return;
    }
    if (!text) {
        return;
    }
    // Checked before parsing, so an oversized file costs no parse.
    if (text->size() > MAX_FILE_BYTES) {
        SetAsideCorrupt(file, "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
        return;
    }
    std::vector<std::string> damage;
    // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        // A stray byte that is not UTF-8 should not cost every other setting.
        parsed = nlohmann::json::parse(ReplaceInvalidUtf8(*text), nullptr, false);
        if (!parsed.is_discarded()) {
            damage.emplace_back("bytes that are not UTF-8, replaced");
        }
    }
    if (parsed.is_discarded() || !parsed.is_object()) {
        SetAsideCorrupt(file, parsed.is_discarded() ? "not JSON" : "not a JSON object");
        return;
    }
    for (auto it = parsed.begin(); it != parsed.end();) {
        // Only top-level values are judged, so one bad part deep inside drops the whole setting it
        // belongs to.
        if (std::string why = Unkeepable(*it); !why.empty()) {
            damage.push_back("\"" + Shortened(it.key(), 80) + "\" " + why + ", dropped");
            // erase returns the next element, which is why the loop header has no increment.
            it = parsed.erase(it);
        } else {
            ++it;
        }
    }
    *values = std::move(parsed);
    if (!damage.empty()) {
        // The original stays whole beside the file; the rest of the settings read as stored.
        std::string reason;
        for (const auto& part : damage) {
            reason += (reason.empty() ? "" : "; ") + part;
        }
        // This has to come before Save, which writes to the same path.
        SetAsideCorrupt(file, reason);
        try {
            Save();
        } catch (const std::exception& e) {
            // A failed write is only logged: the store stays usable with the settings held in
            // memory.
            LogError(e.what());
        }
    }
}

// Defaulted here and not in the header, where the json type is only declared: unique_ptr needs the
// complete type to delete it.
KeyValueStore::~KeyValueStore() = default;
// A moved-from store has a null values pointer, so it must be assigned to before any other use.
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

bool KeyValueStore::HasKey(const std::string& key) const {
    return values->contains(key);
}

bool KeyValueStore::HoldsString(const std::string& key) const {
    auto it = values->find(key);
    return it != values->end() && it->is_string();
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    for (auto it = values->begin(); it != values->end(); ++it) {
        // Names come in the JSON object's own order, which is sorted by key, not the order in
        // which they were set.
        keys.push_back(it.key());
    }
    return keys;
}

void KeyValueStore::CopyValue(const std::string& from, const std::string& to) {
    auto it = values->find(from);
    if (it != values->end()) {
        // Copied first, so the assignment does not depend on the iterator while operator[] may
        // insert a new key.
        nlohmann::json copy = *it;
        (*values)[to] = std::move(copy);
    }
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values->find(key);
    return it != values->end() && it->is_string() ? it->get<std::string>() : fallback;
}

int KeyValueStore::GetInt(const std::string& key, int fallback) const {
    auto it = values->find(key);
    // A number written with a fraction, even 3.0, is not an integer to the parser and gives the
    // fallback.
    if (it == values->end() || !it->is_number_integer()) {
        return fallback;
    }
    // Read unsigned values as unsigned: past 2^63 a signed read would wrap into range.
    if (it->is_number_unsigned()) {
        auto u = it->get<std::uint64_t>();
        // A value that doesn't fit is not clamped: 3000000000 is above 2147483647, so the fallback
        // is returned.
        return u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? fallback
                                                                               : static_cast<int>(u);
    }
    // SetInt stores a signed number, but the parser reads a non-negative one as unsigned, so the
    // same setting can take either branch before and after a reload.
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
    // Erasing a missing key does nothing. The file keeps the old entry until Save.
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
