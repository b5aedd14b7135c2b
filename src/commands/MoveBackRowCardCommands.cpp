/*
 * Plays a row of card moves, and takes it back between view calls that announce the return and
 * then settle the stock or run display.
 */
#include "commands/MoveBackRowCardCommands.h"

void MoveBackRowCardCommands::execute() {
    for (const CommandPtr& command : commands) {
        command->execute();
    }
}

void MoveBackRowCardCommands::unexecute() {
    if (viewer != nullptr) {
        viewer->SetReturnCard(true);
        viewer->SetCompleteRowCard(complete);
    }
    for (const CommandPtr& command : commands) {
        command->unexecute();
    }
    if (viewer != nullptr) {
        if (complete) {
            viewer->UndoCompleteRun();
        } else {
            viewer->UpStockDealCard();
        }
        // Runs after either kind of undo, while the return flag is still set.
        viewer->OffAllCardInContainerCard();
        viewer->SetReturnCard(false);
    }
}
