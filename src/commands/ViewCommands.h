#pragma once

#include "commands/ICommand.h"
#include "commands/IViewBaseCommands.h"

// View-side commands: each changes what the table view shows.

class MoveCardCommand : public GuardedCommand {
public:
    MoveCardCommand(IViewBaseCommands& viewer_, int id_, int dest_id_, int parent_id_, bool animation_)
        : viewer(viewer_), id(id_), dest_id(dest_id_), parent_id(parent_id_), animation(animation_) {}

protected:
    void Do() override { viewer.MoveCard(id, dest_id, animation, false); }
    void Undo() override { viewer.MoveCard(id, parent_id, animation, false); }

private:
    IViewBaseCommands& viewer;
    int id, dest_id, parent_id;
    bool animation;
};

// Shows the card face up (face down after DisableOpen); undo shows the state it had when built.
class TurnCardCommand : public GuardedCommand {
public:
    TurnCardCommand(IViewBaseCommands& viewer_, int id_, bool open_)
        : viewer(viewer_), id(id_), open(open_) {}
    void DisableOpen() { lockOpen = true; }

protected:
    void Do() override { viewer.TurnCard(id, !lockOpen); }
    void Undo() override { viewer.TurnCard(id, open); }

private:
    IViewBaseCommands& viewer;
    int id;
    bool open;
    bool lockOpen = false;
};

class ShiftDeckCommand : public GuardedCommand {
public:
    ShiftDeckCommand(IViewBaseCommands& viewer_, bool forward_) : viewer(viewer_), forward(forward_) {}

protected:
    void Do() override { viewer.ShiftDeck(forward); }
    void Undo() override { viewer.ShiftDeck(!forward); }

private:
    IViewBaseCommands& viewer;
    bool forward;
};

class TurnDeckCommand : public GuardedCommand {
public:
    TurnDeckCommand(IViewBaseCommands& viewer_, bool forward_) : viewer(viewer_), forward(forward_) {}

protected:
    void Do() override { viewer.TurnDeck(forward); }
    void Undo() override { viewer.TurnDeck(!forward); }

private:
    IViewBaseCommands& viewer;
    bool forward;
};

// Shows a hint move; can run any number of times and is never undone.
class MoveHintCommand : public ICommand {
public:
    MoveHintCommand(IViewBaseCommands& viewer_, int id_, int dest_id_)
        : viewer(viewer_), id(id_), dest_id(dest_id_) {}
    void execute() override { viewer.MoveCard(id, dest_id, true, true); }
    void unexecute() override;

private:
    IViewBaseCommands& viewer;
    int id, dest_id;
};

// Shakes a card to signal a refused action; never undone.
class ShakeCardCommand : public ICommand {
public:
    ShakeCardCommand(IViewBaseCommands& viewer_, int id_) : viewer(viewer_), id(id_) {}
    void execute() override { viewer.ShakeCard(id); }
    void unexecute() override;

private:
    IViewBaseCommands& viewer;
    int id;
};
