#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ScoreServer {

// The decoded query of a request target: key to value. Duplicate keys are an error.
struct Query {
    std::string path;
    std::map<std::string, std::string> values;

    const std::string* Find(const std::string& key) const;
};

// Reads an origin-form target "path?k=v&k=v" (Boost.URL) and decodes keys and values ('+' reads as a
// space). Returns the reason when the target is malformed: a bad escape, a NUL or control byte, a repeated key, an empty key.
struct QueryResult {
    std::optional<Query> query;
    std::string error;
};
QueryResult ParseTarget(std::string_view target);

} // namespace ScoreServer
