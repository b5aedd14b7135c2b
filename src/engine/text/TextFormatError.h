#pragma once

#include <stdexcept>
#include <string>

namespace SolitaireEngine {

// A deck line, solution line or deal text that cannot be read; the message names the entry and the field.
class TextFormatError : public std::runtime_error {
public:
    explicit TextFormatError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace SolitaireEngine
