#pragma once

#include "commands/ICommand.h"
#include "commands/IViewBaseCommands.h"

#include <vector>

// A row of card moves that is one undo step: a dealt stock row (complete false) or a completed run sent
// to a foundation (complete true). Undo runs the moves in the order they were added: each card goes
// back onto the card it lay on, so the row rebuilds itself card by card.
class MoveBackRowCardCommands : public ICommand {
public:
    // Without a viewer the row touches only what its commands touch.
    explicit MoveBackRowCardCommands(bool complete_, IViewBaseCommands* viewer_ = nullptr)
        : complete(complete_), viewer(viewer_) {}

    void AddCommand(const CommandPtr& command) { commands.push_back(command); }
    void execute() override;
    void unexecute() override;

    bool IsComplete() const { return complete; }
    size_t Count() const { return commands.size(); }

private:
    std::vector<CommandPtr> commands;
    bool complete;
    IViewBaseCommands* viewer;
};
