#pragma once

#include <string>

namespace Art::Detail {

// Largest bitmap side we draw: keeps one request below 256 MB and inside cairo's limits.
inline constexpr int MAX_SIDE = 8192;

// Throws std::invalid_argument "<where>: <name> must be <low>..<high>, got <value>".
void RequireRange(const char* where, const char* name, int value, int low, int high);
// A bitmap side: 1..MAX_SIDE.
void RequireSide(const char* where, const char* name, int value);

} // namespace Art::Detail
