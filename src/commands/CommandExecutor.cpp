#include "commands/CommandExecutor.h"

#include "engine/ContractError.h"

void CommandExecutor::Execute(const CommandPtr& command, bool canUndo) {
    command->execute();
    if (canUndo) {
        executedCommands.push_back(command);
    }
}

void CommandExecutor::Unexecute() {
    if (executedCommands.empty()) {
        throw ContractError("no commands found");
    }
    // Dropped only once its undo went through, so a failed undo can be retried.
    executedCommands.back()->unexecute();
    executedCommands.pop_back();
}
