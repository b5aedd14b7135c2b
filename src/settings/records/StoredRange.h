#pragma once

#include <algorithm>
#include <climits>

// The bounds of the game's stored numbers. A reader refuses a value outside them (the game never writes
// one), and the arithmetic on them saturates at the same bounds, so whatever the game stores it reads back.
namespace StoredRange {

// Every score: a deal's, the cumulative Vegas carry-over, a best score, a listed game's. Far past any real
// play (a deal moves a score by a few thousand at most), and the sum of two of them still fits an int.
inline constexpr int SCORE_LIMIT = 1'000'000'000;

constexpr bool IsScore(long long value) {
    return value >= -SCORE_LIMIT && value <= SCORE_LIMIT;
}

// score + value, held within -SCORE_LIMIT .. SCORE_LIMIT.
constexpr int AddScore(int score, int value) {
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(score) + value, -SCORE_LIMIT, SCORE_LIMIT));
}

// A counter (moves, games, starts) one up; it stops at the largest int instead of wrapping.
constexpr int CountUp(int counter) {
    return counter < INT_MAX ? counter + 1 : counter;
}

} // namespace StoredRange
