#pragma once

#include <cstddef>
#include <string>

namespace Calendar {

inline constexpr std::size_t NICKNAME_MAX_LENGTH = 16;

// ASCII letters and digits only, at most NICKNAME_MAX_LENGTH of them; the empty name is valid (it keeps
// the stored one).
bool IsNameValid(const std::string& name);
// "ID" and the first ten letters and digits of the device identifier, so it passes IsNameValid.
std::string DefaultNickname(const std::string& deviceIdentifier);

} // namespace Calendar
