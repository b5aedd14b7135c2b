#pragma once

#include "scoring/Nickname.h"
#include "scoring/ProofReplay.h"

#include <cstddef>

// Every limit the score server applies, in one place.
namespace ScoreServer::Limits {

// The request line's target (path and query): the HTTP library's own bound (a longer line gets 414), so a
// compact record of nearly 4000 steps fits (a solution line, about 500). And any body a GET may carry.
inline constexpr std::size_t MAX_TARGET_BYTES = 8192;
inline constexpr std::size_t MAX_BODY_BYTES = 1024;

// The game's nickname rule (Nickname::IsValid): at most 16 characters.
inline constexpr std::size_t MAX_NAME_LENGTH = Nickname::MAX_LENGTH;
// A device identifier is a UUID or similar token: letters, digits and '-'.
inline constexpr std::size_t MIN_ID_LENGTH = 8;
inline constexpr std::size_t MAX_ID_LENGTH = 128;

inline constexpr int MAX_SCORE = 1'000'000;
// A day's challenge is played within its day; the game's clock shows no more than that either.
inline constexpr int MAX_TIME_SECONDS = 24 * 3600;
inline constexpr std::size_t MAX_PROOF_STEPS = GameScore::MAX_PROOF_STEPS;
// The game's fastest input cannot make a move or deal a row faster than this: taps sent without a pause
// take 0.075 s a step, drags 0.090 s, at 60 frames a second (TimeFloorTest, see the README). A proof
// played faster is refused.
inline constexpr double MIN_SECONDS_PER_STEP = 0.05;

// Rows a board reply holds.
inline constexpr int BOARD_ROWS = 100;
// Earliest challenge day accepted; the latest is the server's tomorrow (players ahead in time zones).
inline constexpr int FIRST_YEAR = 2020;

// Default rate limits, per minute; the command line can change them.
inline constexpr int REQUESTS_PER_ADDRESS_PER_MINUTE = 600;
inline constexpr int REQUESTS_PER_ID_PER_MINUTE = 120;
inline constexpr int SETS_PER_ID_PER_MINUTE = 20;

} // namespace ScoreServer::Limits
