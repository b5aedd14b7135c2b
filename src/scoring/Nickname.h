#pragma once

#include <cstddef>
#include <string>

// The one nickname rule of the editor, the stored settings and the score server.
namespace Nickname {

inline constexpr std::size_t MAX_LENGTH = 16;
// What the editor tells a player whose name breaks the rule.
inline constexpr const char* RULE =
    "Use 1 to 16 letters or digits; single spaces between words, '-', '_' and '.' are allowed too.";

// 1 to MAX_LENGTH ASCII letters, digits, '-', '_', '.' and single spaces between other characters.
bool IsValid(const std::string& name);
// "ID" and the first ten hex digits of the identifier's SHA-256 digest: never the identifier itself.
std::string Default(const std::string& deviceIdentifier);

} // namespace Nickname
