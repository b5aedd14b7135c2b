/*
 * Checks the scoring rules beneath the calendar: points become medals, wins are booked into a
 * month's array of days, months join into a tournament, and a month's array goes to text and back.
 * Nearly all the tests are plain calls on values built in place, with no screen and no files on
 * disk. The same small thresholds serve every medal and summary test, so expected figures can be
 * worked out by hand.
 */
#include "challenge/rules/CalendarDate.h"
#include "challenge/rules/ChallengeFiles.h"
#include "challenge/rules/Ranking.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Calendar;

namespace {

// Points for medals 1, 2 and 3 in one month. Over several months each is multiplied by their
// number, so three months need 30, 60 and 90.
constexpr Thresholds EXAMPLE = {10, 20, 30};

TEST(MedalRules, ThresholdsDecideTheMedalAndThePointsToTheNext) {
    struct Case {
        int earn, months, medal, need;
    };
    // Each threshold is tried on its exact value and mostly one point below. For example, 29
    // points over 3 months miss 10 * 3 by one: medal 0, need 1. From the top medal on, the need
    // stays 0.
    const Case cases[] = {
        {9, 1, 0, 1},   {10, 1, 1, 10}, {19, 1, 1, 1}, {20, 1, 2, 10}, {30, 1, 3, 0}, {62, 1, 3, 0},
        {29, 3, 0, 1},  {30, 3, 1, 30}, {60, 3, 2, 30}, {89, 3, 2, 1}, {90, 3, 3, 0}, {0, 1, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.earn) + " points over " + std::to_string(c.months));
        EXPECT_EQ(MedalOf(EXAMPLE, c.earn, c.months), c.medal);
        EXPECT_EQ(PointsToNextMedal(EXAMPLE, c.earn, c.months), c.need);
    }
}

TEST(MedalRules, MonthDataCountsTheDaysOfItsMonth) {
    MonthRanking ranking{};
    // Day n is kept at index n - 1, so these are days 1 and 28.
    ranking[0] = 2;
    ranking[27] = 1;
    CalendarMonthData feb = MonthData(2, 2026, ranking, EXAMPLE);
    EXPECT_EQ(feb.Earn(), 3);
    // The total is two points for each day of the month: 28 * 2 here, 29 * 2 in the leap year
    // 2028, 31 * 2 in December.
    EXPECT_EQ(feb.Total(), 56);
    EXPECT_EQ(feb.Medal(), 0);
    EXPECT_EQ(MonthData(2, 2028, ranking, EXAMPLE).Total(), 58);
    EXPECT_EQ(MonthData(12, 2026, ranking, EXAMPLE).Total(), 62);
}

TEST(WinBooking, FirstWinBooksItsPointsAndAReplayBooksNothing) {
    MonthRanking ranking{};
    EXPECT_EQ(EarnPoints(true), 2);
    EXPECT_EQ(EarnPoints(false), 1);
    EXPECT_TRUE(BookWin(ranking, 25, EarnPoints(true)));
    EXPECT_EQ(ranking[24], 2);
    // Day 25 already holds 2 points, so the replay is refused and must not lower them to 1.
    EXPECT_FALSE(BookWin(ranking, 25, EarnPoints(false)));
    EXPECT_EQ(ranking[24], 2);
    EXPECT_TRUE(BookWin(ranking, 24, EarnPoints(false)));
    EXPECT_EQ(ranking[23], 1);
    // Outside the month's array nothing changes.
    EXPECT_FALSE(BookWin(ranking, 0, 2));
    EXPECT_FALSE(BookWin(ranking, 32, 2));
    // Only a day's points: more would make the file unreadable.
    EXPECT_FALSE(BookWin(ranking, 20, 3));
    EXPECT_FALSE(BookWin(ranking, 20, 99));
    EXPECT_FALSE(BookWin(ranking, 20, -7));
    // Adds up points, not days won: 2 for day 25 and 1 for day 24. The refused bookings left
    // nothing behind.
    EXPECT_EQ(CountMedals(ranking), 3);
}

TEST(Tournament, IsTheFirstUnbrokenRunOfShownMonthsUpToToday) {
    const int today = MonthOrdinal(12, 2026);
    // Months 3, 4 and 6 of one year: 6 follows a gap.
    EXPECT_EQ(TournamentMonths({MonthOrdinal(6, 2025), MonthOrdinal(3, 2025), MonthOrdinal(4, 2025)}, today),
              (std::vector<int>{MonthOrdinal(3, 2025), MonthOrdinal(4, 2025)}));
    // Across a year end, and files before 2017 or after today do not count.
    EXPECT_EQ(TournamentMonths({MonthOrdinal(12, 2016), MonthOrdinal(12, 2025), MonthOrdinal(1, 2026),
                                MonthOrdinal(1, 2027)},
                               MonthOrdinal(1, 2026)),
              (std::vector<int>{MonthOrdinal(12, 2025), MonthOrdinal(1, 2026)}));
    EXPECT_TRUE(TournamentMonths({}, today).empty());
    // A clock before the tournament or far ahead ends at once.
    EXPECT_TRUE(TournamentMonths({MonthOrdinal(1, 2017)}, MonthOrdinal(5, 2010)).empty());
    // The run stops at the first missing month, so the distant clock still yields just January
    // 2017.
    EXPECT_EQ(TournamentMonths({MonthOrdinal(1, 2017)}, MonthOrdinal(1, 200000)).size(), 1u);
}

TEST(Tournament, SummariesOfAMonthAndOfTheWhole) {
    MonthRanking full{};
    // November's 30 days at 2 points make 60; the array's remaining slot stays 0.
    std::fill(full.begin(), full.begin() + 30, 2);
    MonthRanking some{};
    some[0] = 2;
    some[1] = 1;
    std::vector<CalendarMonthData> tournament = {MonthData(11, 2026, full, EXAMPLE),
                                                 MonthData(12, 2026, some, EXAMPLE)};
    CalendarInfoData nov = MonthSummary(11, 2026, tournament, EXAMPLE);
    EXPECT_EQ(nov.Medal(), 3);
    EXPECT_EQ(nov.NeedToNext(), 0);
    EXPECT_EQ(nov.Earn(), 60);
    EXPECT_EQ(nov.Total(), 60);

    // October is not in the tournament. Its earned points read -1 rather than 0, and the need of
    // 11 equals the first threshold minus that: 10 - (-1).
    CalendarInfoData outside = MonthSummary(10, 2026, tournament, EXAMPLE);
    EXPECT_EQ(outside.Medal(), NO_MEDAL_YET);
    EXPECT_EQ(outside.Earn(), -1);
    EXPECT_EQ(outside.Total(), -1);
    EXPECT_EQ(outside.NeedToNext(), 11);
    EXPECT_STREQ(MedalName(outside.Medal()), "");

    // Sums both months: 60 + 3 earned out of 60 + 62.
    CalendarInfoData all = GlobalSummary(tournament, EXAMPLE);
    EXPECT_EQ(all.Earn(), 63);
    EXPECT_EQ(all.Total(), 122);
    EXPECT_EQ(all.Medal(), 3); // 63 >= 30 * 2
    // Two months with 3 points each give 6, and the first medal needs 10 * 2, so 14 are left.
    EXPECT_EQ(GlobalSummary({MonthData(12, 2026, some, EXAMPLE), MonthData(1, 2027, some, EXAMPLE)}, EXAMPLE)
                  .NeedToNext(),
              14);
    EXPECT_EQ(GlobalSummary({}, EXAMPLE).Medal(), NO_MEDAL_YET);
}

TEST(CalendarDates, MonthLengthsWeekdaysAndNames) {
    EXPECT_EQ(DaysInMonth(2026, 2), 28);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    // Century years are leap years only when 400 divides them: 1900 is not, 2000 is.
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2026, 13), 0);
    // 1 December 2026 is a Tuesday, 1 February 2026 a Sunday, 1 June 2026 a Monday.
    EXPECT_EQ(WeekdayFromMonday({2026, 12, 1}), 1);
    // Monday counts as 0, which makes Sunday 6.
    EXPECT_EQ(WeekdayFromMonday({2026, 2, 1}), 6);
    EXPECT_EQ(WeekdayFromMonday({2026, 6, 1}), 0);
    EXPECT_EQ(PreviousMonth(1, 2026), (Date{2025, 12, 1}));
    EXPECT_EQ(NextMonth(12, 2026), (Date{2027, 1, 1}));
    EXPECT_EQ(MonthFileName(2, 2026), "Fabruary 2026.txt");
    EXPECT_EQ(RankingFileName(12, 2026), "Ranking December 2026.txt");
}

TEST(CalendarDates, DayKeysNeverCollide) {
    EXPECT_EQ(DayKey(5, 3, 2026), "05032026");
    EXPECT_EQ(DayFirstKey(5, 3, 2026), "05032026First");
    // Two-digit padding keeps these apart; unpadded, both dates would read 1122026.
    EXPECT_NE(DayKey(1, 12, 2026), DayKey(11, 2, 2026));
}

TEST(RankingFile, WritesOneLinePerDayAndReadsItBack) {
    MonthRanking ranking{};
    ranking[0] = 1;
    ranking[27] = 2;
    std::string text = FormatRanking(ranking, 28);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 28);
    EXPECT_EQ(text.substr(0, 4), "1\n0\n");
    RankingRead read = ParseRanking(text, 28);
    EXPECT_FALSE(read.IsDamaged());
    EXPECT_EQ(read.ranking, ranking);
    // Windows line ends are accepted, and so is a last line without one.
    EXPECT_FALSE(ParseRanking("2\r\n1\r\n0", 3).IsDamaged());
}

TEST(RankingFile, DamagedLinesAreNamedAndTheReadableDaysKept) {
    struct Case {
        const char* text;
        std::vector<int> damaged;
    };
    // Line numbers start at 1. A missing day is named by the line it should have had, a surplus
    // line by its own number, and an empty text names all three days. Even a trailing space
    // damages a line.
    const Case cases[] = {
        {"2\nx\n1\n", {2}},     {"2\n1\n", {3}},      {"2\n1\n0\n1\n", {4}}, {"2\n7\n1\n", {2}},
        {"2\n-1\n1\n", {2}},    {"2\n\n1\n", {2}},    {"2\n1 \n1\n", {2}},  {"", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RankingRead read = ParseRanking(c.text, 3);
        EXPECT_EQ(read.damagedLines, c.damaged);
        if (!std::string(c.text).empty()) {
            EXPECT_EQ(read.ranking[0], 2);
        }
    }
    EXPECT_EQ(ParseRanking("2\nx\n1\n", 3).ranking[2], 1);
}

TEST(MonthChallengeFile, TwoLinesPerDayInDayOrder) {
    std::string text = FormatMonthChallenge({{"deck1", "sol1"}, {"deck2", "sol2"}});
    EXPECT_EQ(text, "deck1\nsol1\ndeck2\nsol2\n");
}

} // namespace
