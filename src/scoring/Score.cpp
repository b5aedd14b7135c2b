/*
 * Works out payments, running scores and win scores from the arguments alone, without stored
 * state. Sums are widened to long long before clamping, so extreme values cannot wrap around.
 */
#include "scoring/Score.h"

#include <algorithm>

namespace GameScore {

int Payment(Arrival where, bool first, Mode mode) {
    if (!first) {
        return 0;
    }
    if (where == Arrival::Foundation) {
        return mode == Mode::Standard ? HI_PAYMENT : LOW_PAYMENT;
    }
    return mode == Mode::Standard ? LOW_PAYMENT : 0;
}

int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int RunningScore(int payments, int seconds, Mode mode) {
    if (mode == Mode::Vegas) {
        return SaturatingAdd(VEGAS_START, payments);
    }
    // Whole periods count: with payments 100, 59 seconds give 5 periods, so Standard shows 100 - 5
    // * 2 = 90. Negative seconds cost nothing.
    const long long penalties = std::max(0, seconds) / PENALTY_SECONDS;
    const long long score = static_cast<long long>(payments) - penalties * TIME_PENALTY;
    return static_cast<int>(std::clamp<long long>(score, 0, INT_MAX));
}

int TimeBonus(int seconds) {
    return seconds > 0 ? BONUS_DIVIDEND / seconds : 0;
}

int WonScore(int payments, int seconds, Mode mode) {
    return SaturatingAdd(RunningScore(payments, seconds, mode), TimeBonus(seconds));
}

} // namespace GameScore
