/*
 * Undoing the second command first gives the first one back the state it left.
 */
#include "commands/CommandsPair.h"

void CommandsPair::Do() {
    command1->execute();
    if (command2) {
        command2->execute();
    }
}

void CommandsPair::Undo() {
    if (command2) {
        command2->unexecute();
    }
    command1->unexecute();
}
