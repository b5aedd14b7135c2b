#pragma once

#include "commands/CommandBuilder.h"
#include "control/game/SavedGame.h"
#include "engine/Solitaire.h"

#include <memory>
#include <string>
#include <vector>

// Checks a stored game in progress before anything of the running game is touched: its deck is a whole
// deck of its suit count and every step is allowed, in order, by the same rules and the same command
// trees the game uses, played on an engine of its own.
class SavedGameReplay {
public:
    using Card = SolitaireEngine::Model::Card;

    // The dealt cards of the document; throws std::runtime_error naming what is wrong.
    static std::vector<Card> ReadDeck(const SavedGame& game);
    // The step as the command builder makes it on `solitaire`'s table, or null when the rules refuse it.
    static CommandPtr Build(CommandBuilder& builder, const SolitaireEngine::Solitaire& solitaire,
                            const SavedStep& step);
    // Plays every step; the table it ends on, or throws std::runtime_error naming the first refused step.
    static SolitaireEngine::Data Play(const SavedGame& game, const GameSettings& settings);
};
