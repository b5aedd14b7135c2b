#pragma once

#include "scoring/ProofReplay.h"
#include "scoring/Score.h"

#include <string>

namespace ScoreServer {

using Scoring = GameScore::Mode;
using GameScore::ReplayOutcome;
using GameScore::ReplayResult;

// Replays `proof` (a solution line whose steps are Move, ShiftDeckOnece, Undo and AutoMove, or the same
// steps in the record's compact form) on the deal text for `suits` suits with the game's own replay
// (GameScore::Replay). A deal that cannot be dealt, a malformed line or a record the game could not have
// made gives the reason instead.
ReplayResult ReplayProof(const std::string& dealText, int suits, const std::string& proof,
                         Scoring scoring = Scoring::Standard);

} // namespace ScoreServer
