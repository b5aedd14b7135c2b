/*
 * Checks nicknames against one rule of characters and spacing, and derives from a device
 * identifier's digest a 12-character default that passes the same rule.
 */
#include "scoring/Nickname.h"

#include "scoring/Digest.h"

namespace Nickname {

namespace {
constexpr std::size_t DIGEST_CHARACTERS = 10;

bool IsAllowedMark(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' ||
           c == '.';
}
} // namespace

bool IsValid(const std::string& name) {
    if (name.empty() || name.size() > MAX_LENGTH || name.front() == ' ' || name.back() == ' ') {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool space = name[i] == ' ';
        if (!space && !IsAllowedMark(name[i])) {
            return false;
        }
        // A leading space was refused above, so i is at least 1 here; of two spaces in a row, the
        // second fails.
        if (space && name[i - 1] == ' ') {
            return false;
        }
    }
    return true;
}

std::string Default(const std::string& deviceIdentifier) {
    return "ID" + GameScore::Sha256Hex(deviceIdentifier).substr(0, DIGEST_CHARACTERS);
}

} // namespace Nickname
