#pragma once

#include "challenge/rules/Ranking.h"

#include <string>
#include <utility>
#include <vector>

namespace Calendar {

// A ranking file's text: one line per day of the month, the day's value in decimal and "\n".
std::string FormatRanking(const MonthRanking& ranking, int daysInMonth);

// What a ranking file's text gives: the days that could be read, and the 1-based numbers of the lines
// that could not (not a value 0, 1 or 2, a missing day, a line too many).
struct RankingRead {
    MonthRanking ranking{};
    std::vector<int> damagedLines;

    bool IsDamaged() const { return !damagedLines.empty(); }
};
// Lines may end in CR LF; the line end of the last line may be missing.
RankingRead ParseRanking(const std::string& text, int daysInMonth);

// A month challenge file's text: a deck line and its solution line per day, in day order.
std::string FormatMonthChallenge(const std::vector<std::pair<std::string, std::string>>& days);

} // namespace Calendar
