#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ScoreServer {

// What a record of play gives on its deal, replayed through the engine's rules in standard scoring.
struct ReplayOutcome {
    bool isWon = false;
    // The one-time payments the steps earned, undos taken back.
    int payments = 0;
    // Moves and dealt rows the player made (undos not counted).
    int playerSteps = 0;
};

struct ReplayResult {
    std::optional<ReplayOutcome> outcome;
    std::string error;
};

// Replays `proof` (a solution line whose steps are Move, ShiftDeckOnece, Undo and AutoMove) on the deal text for
// `suits` suits, as the game plays them: each step by the rules, completed runs leaving after each move
// or row as steps of their own, an undo taking back the latest of these. A step the rules refuse, a step
// after the win or a malformed line gives the reason instead.
ReplayResult ReplayProof(const std::string& dealText, int suits, const std::string& proof);

// The score standard scoring gives a won game with these payments over `seconds` of play: the payments
// less two points per ten seconds (never below zero), plus 10000 / time. The game's clock runs in frames,
// so the claim is checked against every count of time penalties and every bonus the whole seconds allow.
bool IsScoreOf(int claimed, int payments, int seconds);

} // namespace ScoreServer
