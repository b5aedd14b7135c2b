/*
 * Checks player names and builds a default one from a device identifier, both by the same ASCII
 * test, which does not depend on the locale.
 */
#include "challenge/rules/Nickname.h"

namespace Calendar {

namespace {

constexpr std::size_t ID_CHARACTERS = 10;

bool IsAsciiLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool IsNameValid(const std::string& name) {
    if (name.size() > NICKNAME_MAX_LENGTH) {
        return false;
    }
    for (char c : name) {
        if (!IsAsciiLetterOrDigit(c)) {
            return false;
        }
    }
    return true;
}

std::string DefaultNickname(const std::string& deviceIdentifier) {
    std::string name = "ID";
    for (char c : deviceIdentifier) {
        // The 2 counts the "ID" prefix. Other characters are skipped without using up a place, so
        // "a1-b2" gives "IDa1b2", and an identifier with few usable characters gives a shorter
        // name.
        if (name.size() == 2 + ID_CHARACTERS) {
            break;
        }
        if (IsAsciiLetterOrDigit(c)) {
            name += c;
        }
    }
    return name;
}

} // namespace Calendar
