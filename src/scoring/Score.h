#pragma once

#include <climits>

// The score of a deal: what every step pays, the time penalty and the time bonus. The game shows these
// and the score server checks a claimed score with the same functions, so the two cannot disagree.
namespace GameScore {

// Standard pays first arrivals on columns and foundations and takes two points per ten seconds; Vegas
// starts the deal at -52, pays only arrivals on foundations and has no time penalty.
enum class Mode { Standard, Vegas };

inline constexpr int LOW_PAYMENT = 5;
inline constexpr int HI_PAYMENT = 10;
inline constexpr int TIME_PENALTY = 2;
inline constexpr int PENALTY_SECONDS = 10;
inline constexpr int VEGAS_START = -52;
// A win adds this divided by the whole seconds played.
inline constexpr int BONUS_DIVIDEND = 10000;

enum class Arrival { Column, Foundation };

// The payment of a card's arrival: only the first arrival on each kind of pile pays (`first`), and in
// Vegas only on a foundation.
int Payment(Arrival where, bool first, Mode mode);

// a + b, held at INT_MIN or INT_MAX instead of overflowing.
int SaturatingAdd(int a, int b);

// The score shown after `seconds` whole seconds of play with `payments` earned (undone payments taken
// back): standard takes TIME_PENALTY per PENALTY_SECONDS and never shows less than 0; Vegas starts at
// VEGAS_START.
int RunningScore(int payments, int seconds, Mode mode);
// BONUS_DIVIDEND / seconds; 0 without time.
int TimeBonus(int seconds);
// The score of a win in `seconds`: the running score and the time bonus.
int WonScore(int payments, int seconds, Mode mode);

// Every card of the two decks arrives once on a column and once on a foundation at most: no steps pay more.
inline constexpr int MAX_PAYMENTS = 104 * (LOW_PAYMENT + HI_PAYMENT);

} // namespace GameScore
