/*
 * Splits a request target into a decoded path and unique query parameters. ParseTarget fills in
 * either the query or an error, and the query is stored only after the last parameter has passed.
 */
#include "Query.h"

#include <boost/url/parse.hpp>
#include <boost/url/url_view.hpp>

namespace ScoreServer {

// Null means the key is absent; a key without a value gives an empty string. The pointer is valid
// only while the Query lives.
const std::string* Query::Find(const std::string& key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

namespace {
bool HasControl(const std::string& text) {
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // controls.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return true;
        }
    }
    return false;
}
} // namespace

QueryResult ParseTarget(std::string_view target) {
    QueryResult result;
    const auto parsed = boost::urls::parse_origin_form(target);
    if (!parsed) {
        result.error = "malformed request target";
        return result;
    }
    Query query;
    query.path = parsed->path();
    // Checked after decoding, so an escaped control such as %0A is caught too.
    if (HasControl(query.path)) {
        result.error = "malformed path";
        return result;
    }
    // Decoded with '+' read as a space, as a form sends it.
    for (const auto param : parsed->params()) {
        if (param.key.empty()) {
            result.error = param.has_value || !param.value.empty() ? "empty query key" : "";
            if (result.error.empty()) {
                continue; // "a&&b": an empty piece between two separators
            }
            return result;
        }
        if (HasControl(param.key) || HasControl(param.value)) {
            result.error = "malformed query";
            return result;
        }
        if (!query.values.emplace(param.key, param.value).second) {
            result.error = "repeated query key";
            return result;
        }
    }
    result.query = std::move(query);
    return result;
}

} // namespace ScoreServer
