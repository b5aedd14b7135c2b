#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

// A violated internal contract. The message is a fixed English text; the frame loop logs it and goes on.
class ContractError : public std::logic_error {
public:
    explicit ContractError(const std::string& message) : std::logic_error(message) {}
};

// A file or resource operation that failed; the message says what failed and where.
class IoError : public std::runtime_error {
public:
    explicit IoError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Platform
