#pragma once

#include "commands/ICommand.h"

// Two commands run as one: the first then the second, undone in exact reverse. The second may be absent.
class CommandsPair : public GuardedCommand {
public:
    CommandsPair(CommandPtr command1_, CommandPtr command2_ = nullptr)
        : command1(std::move(command1_)), command2(std::move(command2_)) {}

    const CommandPtr& First() const { return command1; }
    const CommandPtr& Second() const { return command2; }

protected:
    void Do() override;
    void Undo() override;

private:
    CommandPtr command1;
    CommandPtr command2;
};
