#pragma once

#include <memory>

// One change of the table that can be undone.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void execute() = 0;
    virtual void unexecute() = 0;
};

using CommandPtr = std::shared_ptr<ICommand>;

// A command that refuses to run twice in a row or to be undone before it ran.
class GuardedCommand : public ICommand {
public:
    void execute() final;
    void unexecute() final;
    bool IsExecuted() const { return executed; }

protected:
    virtual void Do() = 0;
    virtual void Undo() = 0;

private:
    bool executed = false;
};
