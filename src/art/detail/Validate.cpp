/*
 * Checks integer arguments against a range whose two ends are both allowed, and throws an
 * exception describing the failure; bitmap sides share one fixed range through RequireSide.
 */
#include "art/detail/Validate.h"

#include <stdexcept>

namespace Art::Detail {

void RequireRange(const char* where, const char* name, int value, int low, int high) {
    if (value < low || value > high) {
        throw std::invalid_argument(std::string(where) + ": " + name + " must be " + std::to_string(low) +
                                    ".." + std::to_string(high) + ", got " + std::to_string(value));
    }
}

void RequireSide(const char* where, const char* name, int value) {
    RequireRange(where, name, value, 1, MAX_SIDE);
}

} // namespace Art::Detail
