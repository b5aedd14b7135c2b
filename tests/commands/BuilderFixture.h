#pragma once

#include "Fakes.h"
#include "commands/CommandBuilder.h"
#include "commands/CommandExecutor.h"
#include "engine/TableFixture.h"

// A real engine driven through the builder and the undo stack, as the game controller does it.
struct BuilderTable {
    SolitaireEngine::Solitaire game;
    EngineManager manager{game};
    RecordingView view;
    GameSettings settings;
    CommandBuilder builder{game, manager, view, settings};
    CommandExecutor executor;

    explicit BuilderTable(std::vector<SolitaireEngine::Model::Card> deck) : game(std::move(deck)) {}

    // A player's move of `card` onto `target`, paid and undoable.
    void MoveCard(int card, int target) {
        executor.Execute(
            builder.CreateMoveCardAndTryOpenParentCommand(card, target, game.GetParentID(card), true, true),
            true);
    }
    void Undo() { executor.Unexecute(); }
};
