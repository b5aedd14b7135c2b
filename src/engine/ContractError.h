#pragma once

#include <stdexcept>
#include <string>

// A violated internal contract. It carries the fixed English message that the log shows; the frame loop
// catches it and only the current operation stops.
class ContractError : public std::logic_error {
public:
    explicit ContractError(const std::string& message) : std::logic_error(message) {}
};
