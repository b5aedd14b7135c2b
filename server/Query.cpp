/*
 * Turns a request target into a decoded path and a map of keys to values. ParseTarget cuts the raw
 * text at '?', '&' and '=' first and has Decode handle each piece afterwards, so an escaped
 * separator such as %26 stays part of its value. The query is handed over only once the whole
 * target has passed; otherwise just the reason is set.
 */
#include "Query.h"

#include <vector>

namespace ScoreServer {

// The pointer leads into this query's map, so it must not outlive the query.
const std::string* Query::Find(const std::string& key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Decoded bytes, or nothing for a bad escape or a control byte.
std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            c = ' ';
        } else if (c == '%') {
            // Both digits must be there: "%4" at the end of the text is refused.
            if (i + 2 >= text.size()) {
                return std::nullopt;
            }
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            // "%41" gives 4 * 16 + 1 = 65, the letter A. The loop's own step passes the '%', and
            // the line below passes the two digits.
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        // Tested after decoding, so "%0A" is refused like a raw line feed. The cast keeps bytes
        // from 0x80 up from counting as negative.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return std::nullopt;
        }
        out += c;
    }
    return out;
}
} // namespace

QueryResult ParseTarget(std::string_view target) {
    QueryResult result;
    const size_t mark = target.find('?');
    Query query;
    const auto path = Decode(target.substr(0, mark));
    if (!path) {
        result.error = "malformed path";
        return result;
    }
    query.path = *path;
    if (mark != std::string_view::npos) {
        std::string_view rest = target.substr(mark + 1);
        while (true) {
            const size_t amp = rest.find('&');
            const std::string_view pair = rest.substr(0, amp);
            // Empty pairs are skipped, so "a=1&&b=2" and a trailing '&' are accepted.
            if (!pair.empty()) {
                // Only the first '=' separates: "a=b=c" gives the value "b=c", and a bare "a"
                // gives an empty value.
                const size_t eq = pair.find('=');
                const auto key = Decode(pair.substr(0, eq));
                const auto value =
                    Decode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
                if (!key || !value) {
                    result.error = "malformed query";
                    return result;
                }
                if (key->empty()) {
                    result.error = "empty query key";
                    return result;
                }
                // Decoded keys are compared, so "a" and "%61" count as a repeat.
                if (!query.values.emplace(*key, *value).second) {
                    result.error = "repeated query key";
                    return result;
                }
            }
            if (amp == std::string_view::npos) {
                break;
            }
            rest = rest.substr(amp + 1);
        }
    }
    result.query = std::move(query);
    return result;
}

} // namespace ScoreServer
