/*
 * Refuses undo for hints and shakes, which change nothing that could be put back.
 */
#include "commands/ViewCommands.h"

#include "engine/ContractError.h"

void MoveHintCommand::unexecute() {
    throw ContractError("Hint can't be unexecuted!");
}

void ShakeCardCommand::unexecute() {
    throw ContractError("Shake can't be unexecuted!");
}
