#pragma once

#include "scoring/Nickname.h"
#include "scoring/ProofReplay.h"

#include <cstddef>

// Every limit the score server applies, in one place.
namespace ScoreServer::Limits {

// The request head (request line and headers) is read up to this size: a longer request line gets 414,
// a longer head 431. So a compact record of nearly 4000 steps fits (a solution line, about 500).
inline constexpr std::size_t MAX_HEAD_BYTES = 8192;
inline constexpr std::size_t MAX_TARGET_BYTES = 8192;
// Any body a GET may carry, whatever its framing (a longer one gets 413).
inline constexpr std::size_t MAX_BODY_BYTES = 1024;
// A request's head and body arrive within this long of its first byte (the deadline does not restart
// per byte); a kept-alive connection waits this long for its next request; a reply is written within it.
inline constexpr int REQUEST_SECONDS = 5;
inline constexpr int IDLE_SECONDS = 5;
inline constexpr int WRITE_SECONDS = 5;
// Open connections per address (per /64 for IPv6) and in all, by default; more are turned away at once.
inline constexpr int CONNECTIONS_PER_ADDRESS = 32;
inline constexpr int CONNECTIONS = 10'000;
// A draining server gives the requests under way this long to finish.
inline constexpr int DRAIN_SECONDS = 10;
// After its last reply a connection reads and drops what its client still sends, at most this much for
// at most this long, so that closing does not reset the connection before the reply is read.
inline constexpr std::size_t LINGER_BYTES = 64 * 1024;
inline constexpr int LINGER_MILLISECONDS = 1000;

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
