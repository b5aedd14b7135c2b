#pragma once

#include "commands/ICommand.h"

#include <vector>

// The undo stack, most recent command last.
class CommandExecutor {
public:
    // Runs the command; keeps it for undo only when canUndo.
    void Execute(const CommandPtr& command, bool canUndo);
    // Undoes and drops the most recent command; throws "no commands found" when there is none.
    void Unexecute();
    bool HasCommands() const { return !executedCommands.empty(); }
    size_t Count() const { return executedCommands.size(); }
    // Empties the stack without undoing anything.
    void Reset() { executedCommands.clear(); }

private:
    std::vector<CommandPtr> executedCommands;
};
