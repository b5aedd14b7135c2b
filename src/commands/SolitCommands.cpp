/*
 * Takes back a dealt row, and does nothing after a refused deal.
 */
#include "commands/SolitCommands.h"

void ShiftDeckSolitCommand::Undo() {
    if (dealt) {
        manager.UndoShiftDeck();
    }
    dealt = false;
}
