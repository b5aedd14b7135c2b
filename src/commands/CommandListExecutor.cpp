#include "commands/CommandListExecutor.h"

#include "engine/ContractError.h"

void CommandListExecutor::ExecuteNext() {
    if (!HasNext()) {
        throw ContractError("no next command");
    }
    // Advance first: a command that throws is not retried every frame.
    const CommandPtr command = listCommands[static_cast<size_t>(iterator++)];
    command->execute();
}

void CommandListExecutor::Reset() {
    listCommands.clear();
    iterator = 0;
}
