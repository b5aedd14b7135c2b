#pragma once

#include "engine/model/Card.h"
#include "engine/model/ContractCommand.h"
#include "scoring/Score.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace SolitaireEngine {
class Data;
class Solitaire;
} // namespace SolitaireEngine

namespace GameScore {

// What a record of play gives on its deal.
struct ReplayOutcome {
    bool isWon = false;
    // The payments the steps earned, undone ones taken back.
    int payments = 0;
    // Moves and dealt rows the player made (undos and the automatic completion not counted).
    int playerSteps = 0;
};

struct ReplayResult {
    std::optional<ReplayOutcome> outcome;
    // Why the record is not one the game could have made.
    std::string error;
};

// The most steps a record may hold: more than fit the longest request line.
inline constexpr std::size_t MAX_PROOF_STEPS = 4000;

// Whether the game offers its automatic completion on this table: every tableau card face up and the
// stock dealt.
bool MayAutoComplete(const SolitaireEngine::Solitaire& table);
bool MayAutoComplete(const SolitaireEngine::Data& table);

// Reads a record (the compact form or a solution line) whose cards are named as in `dealt`, the fresh deck
// with the deal's ranks. Nothing, and the reason in `error`, when it is not well formed.
std::optional<std::vector<SolitaireEngine::Model::ContractCommand>>
ReadProof(const std::string& line, const std::vector<SolitaireEngine::Model::Card>& dealt, std::string& error);

// Plays `steps` (Move, ShiftDeckOnece, Undo, AutoMove) on the dealt deck as the game plays them: each
// step by the rules; completed runs leaving after each step as undoable rows of their own; an undo taking
// back the latest of these by reversing it; the automatic completion as one block at the end that starts
// only where the game offers it, never repeats a position and cannot be undone. A record the game could
// not have made gives the reason. Memory is a few words per step, no copies of the table. `table`, when
// given, receives the table the steps leave.
ReplayResult Replay(std::vector<SolitaireEngine::Model::Card> dealt,
                    const std::vector<SolitaireEngine::Model::ContractCommand>& steps, Mode mode,
                    SolitaireEngine::Data* table = nullptr);

} // namespace GameScore
