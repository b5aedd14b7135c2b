#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ScoreServer {

// How the game was scored: standard pays first arrivals on columns and foundations and takes two points
// per ten seconds; Vegas starts the deal at -52, pays only arrivals on foundations and has no time penalty.
enum class Scoring { Standard, Vegas };

// What a record of play gives on its deal, replayed through the engine's rules.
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

// Replays `proof` (a solution line whose steps are Move, ShiftDeckOnece, Undo and AutoMove, or the same
// steps in the record's compact form) on the deal text for
// `suits` suits, as the game plays them: each step by the rules, completed runs leaving after each move
// or row as steps of their own, an undo taking back the latest of these. A step the rules refuse, a step
// after the win or a malformed line gives the reason instead.
ReplayResult ReplayProof(const std::string& dealText, int suits, const std::string& proof,
                         Scoring scoring = Scoring::Standard);

// The score a won game with these payments over `seconds` of play gives, plus 10000 / time: in standard
// scoring the payments less two points per ten seconds (never below zero), in Vegas -52 and the payments.
// The game's clock runs in frames, so the claim is checked against every count of time penalties and
// every bonus the whole seconds allow.
bool IsScoreOf(int claimed, int payments, int seconds, Scoring scoring = Scoring::Standard);

} // namespace ScoreServer
