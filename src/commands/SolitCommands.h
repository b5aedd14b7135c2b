/*
 * Wraps single controller calls as undoable commands. GuardedCommand lets Do and Undo run only in
 * turn, so an Undo can send the opposite call without checking that Do ran. What undo needs is
 * fixed at construction, except for the stock row, which learns it from the deal. The controller
 * is held by reference and must outlive the commands, including those on an undo stack.
 */
#pragma once

#include "commands/ICommand.h"
#include "commands/IManagerBaseCommands.h"

// Engine-side commands: each changes the engine through the game controller.

class MoveCardSolitCommand : public GuardedCommand {
public:
    // parent_id: what the card lay on before the move; undo puts it back there.
    MoveCardSolitCommand(IManagerBaseCommands& manager_, int id_, int dest_id_, int parent_id_)
        : manager(manager_), id(id_), dest_id(dest_id_), parent_id(parent_id_) {}

protected:
    void Do() override { manager.Move(id, dest_id); }
    void Undo() override { manager.Move(id, parent_id); }

private:
    IManagerBaseCommands& manager;
    // The parent is fixed at construction, so build the command when the card already lies where
    // undo should return it.
    int id, dest_id, parent_id;
};

class TurnCardSolitCommand : public GuardedCommand {
public:
    TurnCardSolitCommand(IManagerBaseCommands& manager_, int id_) : manager(manager_), id(id_) {}

protected:
    // Do and Undo send the same call, which relies on TurnCard flipping the card rather than
    // setting a side.
    void Do() override { manager.TurnCard(id); }
    void Undo() override { manager.TurnCard(id); }

private:
    IManagerBaseCommands& manager;
    int id;
};

// Deals the next stock row; undo takes back only a row this command dealt.
class ShiftDeckSolitCommand : public GuardedCommand {
public:
    explicit ShiftDeckSolitCommand(IManagerBaseCommands& manager_) : manager(manager_) {}

protected:
    // A refused deal still counts as executed, so the command can be undone without effect.
    void Do() override { dealt = manager.ShiftDeck() != -1; }
    void Undo() override;

private:
    IManagerBaseCommands& manager;
    bool dealt = false;
};

class TurnDeckSolitCommand : public GuardedCommand {
public:
    explicit TurnDeckSolitCommand(IManagerBaseCommands& manager_) : manager(manager_) {}

protected:
    void Do() override { manager.ReverseDeck(false); }
    void Undo() override { manager.ReverseDeck(true); }

private:
    IManagerBaseCommands& manager;
};

class ScoringCommand : public GuardedCommand {
public:
    ScoringCommand(IManagerBaseCommands& manager_, int score_) : manager(manager_), score(score_) {}
    int GetScore() const { return score; }

protected:
    void Do() override { manager.Score(score); }
    // Subtracts the amount fixed at construction: a payment of 10 is undone as -10, whatever the
    // settings say by then.
    void Undo() override { manager.Score(-score); }

private:
    IManagerBaseCommands& manager;
    int score;
};

class SetThronCradCommand : public GuardedCommand {
public:
    SetThronCradCommand(IManagerBaseCommands& manager_, int id_) : manager(manager_), id(id_) {}

protected:
    void Do() override { manager.SetThronCardMove(id, true); }
    // Writes false, not the earlier value, so the command fits only a card whose mark was unset.
    void Undo() override { manager.SetThronCardMove(id, false); }

private:
    IManagerBaseCommands& manager;
    int id;
};

class SetCommunityCardCommand : public GuardedCommand {
public:
    SetCommunityCardCommand(IManagerBaseCommands& manager_, int id_) : manager(manager_), id(id_) {}

protected:
    void Do() override { manager.SetCommunityCardMove(id, true); }
    // Clears the mark outright too, with the same condition on the card.
    void Undo() override { manager.SetCommunityCardMove(id, false); }

private:
    IManagerBaseCommands& manager;
    int id;
};
