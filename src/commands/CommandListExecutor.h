#pragma once

#include "commands/ICommand.h"

#include <vector>

// A cursor that runs a list of commands one at a time.
class CommandListExecutor {
public:
    void Add(const CommandPtr& command) { listCommands.push_back(command); }
    // Throws "no next command" when the list is done.
    void ExecuteNext();
    bool HasNext() const { return static_cast<size_t>(iterator) < listCommands.size(); }
    void Reset();

private:
    int iterator = 0;
    std::vector<CommandPtr> listCommands;
};
