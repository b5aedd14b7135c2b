#pragma once


#include <array>
#include <vector>

namespace Calendar {

// The day values of one month: 0 not won, 1 won after its day, 2 won on its day. Entries after the
// month's last day are 0.
using MonthRanking = std::array<int, 31>;

inline constexpr int POINTS_ON_ITS_DAY = 2;
inline constexpr int POINTS_LATER = 1;
// The medal number of a month outside the tournament ("no medal yet").
inline constexpr int NO_MEDAL_YET = -1;

// One month of the tournament. Made without arguments it holds -1 everywhere: a month outside it.
struct CalendarMonthData {
    int year = -1;
    int month = -1;
    int medal = NO_MEDAL_YET; // a MedalType value, or -1
    int earn = -1;
    int total = -1;

    int Year() const { return year; }
    int Month() const { return month; }
    int Medal() const { return medal; }
    int Earn() const { return earn; }
    int Total() const { return total; }
};

// A ranking summary of a month or of the whole tournament.
struct CalendarInfoData {
    int medal = NO_MEDAL_YET;
    int needToNext = 0;
    int earn = -1;
    int total = -1;

    int Medal() const { return medal; }
    int NeedToNext() const { return needToNext; }
    int Earn() const { return earn; }
    int Total() const { return total; }
};

using Thresholds = std::array<int, 3>;

// The medal reached by `earn` points over `monthCount` months: the index of the first threshold t with
// t * monthCount > earn, or the number of thresholds (Gold).
int MedalOf(const Thresholds& thresholds, int earn, int monthCount);
// Points still missing to the next medal; 0 at the highest.
int PointsToNextMedal(const Thresholds& thresholds, int earn, int monthCount);
int CountMedals(const MonthRanking& ranking);

// The points a first win of a day books.
int EarnPoints(bool startedOnItsDay);
// Books a first win of `day`: true when the day held 0 and now holds `points` (1 or 2; other points book
// nothing); a day that already holds points keeps them.
bool BookWin(MonthRanking& ranking, int day, int points);

CalendarMonthData MonthData(int month, int year, const MonthRanking& ranking, const Thresholds& thresholds);

// The months of the tournament, as month ordinals (MonthOrdinal): the first unbroken run of months with
// a ranking file from January 2017 on, not beyond today's month. Any order of `withRanking` is fine.
std::vector<int> TournamentMonths(std::vector<int> withRanking, int todayOrdinal);

// The summary of one month: its tournament entry (the last one if several match), else a month outside
// the tournament (medal -1, earn -1, total -1; the points to the next medal counted from -1).
CalendarInfoData MonthSummary(int month, int year, const std::vector<CalendarMonthData>& tournament,
                              const Thresholds& thresholds);
// The summary of the whole tournament; an empty tournament is outside it (medal -1).
CalendarInfoData GlobalSummary(const std::vector<CalendarMonthData>& tournament, const Thresholds& thresholds);

// "None", "Bronze", "Silver", "Gold"; an empty text for -1 or any other number.
const char* MedalName(int medal);

} // namespace Calendar
