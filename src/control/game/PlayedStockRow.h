#pragma once

#include "commands/ICommand.h"

#include <memory>

class CommandBuilder;
class MoveBackRowCardCommands;

// "Deal the next stock row" as a step of a played solution: the row is built when the step runs, from
// the table as it is then, as the same card moves a player's row deal makes, so the view shows it like
// any other row.
class PlayedStockRow : public GuardedCommand {
public:
    explicit PlayedStockRow(CommandBuilder& builder_) : builder(builder_) {}

protected:
    void Do() override;
    void Undo() override;

private:
    CommandBuilder& builder;
    std::shared_ptr<MoveBackRowCardCommands> row;
};
