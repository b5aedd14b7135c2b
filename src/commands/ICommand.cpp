#include "commands/ICommand.h"

#include "engine/ContractError.h"

void GuardedCommand::execute() {
    if (executed) {
        throw ContractError("Cant execute command already executed");
    }
    Do();
    // Set only after Do returned, so a command whose Do threw still counts as not executed.
    executed = true;
}

void GuardedCommand::unexecute() {
    if (!executed) {
        throw ContractError("Cant undo command not executed yet");
    }
    Undo();
    executed = false;
}
