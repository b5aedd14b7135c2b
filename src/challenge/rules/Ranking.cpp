/*
 * Turns the day values of a month into points, medals and summaries, keeping no state between
 * calls. MonthData makes a month's entry, and a list of such entries feeds MonthSummary and
 * GlobalSummary. Thresholds are points per month and must ascend, because the medal search stops
 * at the first one not reached.
 */
#include "challenge/rules/Ranking.h"

#include "challenge/rules/CalendarDate.h"

#include <algorithm>
#include <numeric>

namespace Calendar {

int MedalOf(const Thresholds& thresholds, int earn, int monthCount) {
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        // Meeting a threshold exactly earns its medal. With thresholds 10, 20, 30 over 2 months,
        // 40 points pass 20 and 40 but not 60, giving index 2 (Silver), and PointsToNextMedal
        // gives 20.
        if (thresholds[i] * monthCount > earn) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(thresholds.size());
}

int PointsToNextMedal(const Thresholds& thresholds, int earn, int monthCount) {
    for (int t : thresholds) {
        if (t * monthCount > earn) {
            return t * monthCount - earn;
        }
    }
    return 0;
}

int CountMedals(const MonthRanking& ranking) {
    return std::accumulate(ranking.begin(), ranking.end(), 0);
}

int EarnPoints(bool startedOnItsDay) {
    return startedOnItsDay ? POINTS_ON_ITS_DAY : POINTS_LATER;
}

bool BookWin(MonthRanking& ranking, int day, int points) {
    // More than a day's points would make the ranking file unreadable.
    if (day < 1 || day > static_cast<int>(ranking.size()) || points <= 0 || points > POINTS_ON_ITS_DAY) {
        return false;
    }
    int& value = ranking[static_cast<std::size_t>(day - 1)];
    if (value != 0) {
        return false;
    }
    value = points;
    return true;
}

CalendarMonthData MonthData(int month, int year, const MonthRanking& ranking, const Thresholds& thresholds) {
    CalendarMonthData data;
    data.year = year;
    data.month = month;
    data.earn = CountMedals(ranking);
    data.medal = MedalOf(thresholds, data.earn, 1);
    // Two points a day is the most a month can hold: 62 for 31 days.
    data.total = DaysInMonth(year, month) * 2;
    return data;
}

std::vector<int> TournamentMonths(std::vector<int> withRanking, int todayOrdinal) {
    const int first = MonthOrdinal(1, FIRST_YEAR);
    std::sort(withRanking.begin(), withRanking.end());
    // unique removes only neighbouring duplicates, hence the sort; a duplicate left in would also
    // end the run below.
    withRanking.erase(std::unique(withRanking.begin(), withRanking.end()), withRanking.end());
    std::vector<int> months;
    for (int ordinal : withRanking) {
        if (ordinal < first || ordinal > todayOrdinal) {
            continue;
        }
        // The run starts at the earliest month in range, whichever that is, and stops at the first
        // gap: ordinals n, n+1, n+3 give n and n+1.
        if (!months.empty() && ordinal != months.back() + 1) {
            break;
        }
        months.push_back(ordinal);
    }
    return months;
}

CalendarInfoData MonthSummary(int month, int year, const std::vector<CalendarMonthData>& tournament,
                              const Thresholds& thresholds) {
    CalendarMonthData entry;
    for (const CalendarMonthData& data : tournament) {
        if (data.year == year && data.month == month) {
            entry = data;
        }
    }
    // Without a match `entry` keeps its -1 values, so a first threshold of 10 leaves 11 points to
    // go.
    return {entry.medal, PointsToNextMedal(thresholds, entry.earn, 1), entry.earn, entry.total};
}

CalendarInfoData GlobalSummary(const std::vector<CalendarMonthData>& tournament, const Thresholds& thresholds) {
    if (tournament.empty()) {
        // Zero thresholds over zero months would read as the highest medal.
        return {NO_MEDAL_YET, 0, 0, 0};
    }
    int earn = 0;
    int total = 0;
    for (const CalendarMonthData& data : tournament) {
        earn += data.earn;
        total += data.total;
    }
    int months = static_cast<int>(tournament.size());
    // Points are pooled before the medal is chosen, so a strong month makes up for a weak one.
    return {MedalOf(thresholds, earn, months), PointsToNextMedal(thresholds, earn, months), earn, total};
}

const char* MedalName(int medal) {
    switch (medal) {
    case 0: return "None";
    case 1: return "Bronze";
    case 2: return "Silver";
    case 3: return "Gold";
    default: return "";
    }
}

} // namespace Calendar
