/*
 * Builds the row when it runs and drops it on undo; a null row is skipped.
 */
#include "control/game/PlayedStockRow.h"

#include "commands/CommandBuilder.h"

void PlayedStockRow::Do() {
    row = builder.CreateStockRowCommand();
    if (row) {
        row->execute();
    }
}

void PlayedStockRow::Undo() {
    if (row) {
        row->unexecute();
        row.reset();
    }
}
