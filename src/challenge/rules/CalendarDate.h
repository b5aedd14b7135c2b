#pragma once

#include <array>
#include <compare>
#include <string>

namespace Calendar {

// A calendar day; plain, so the rules stay free of any clock.
struct Date {
    int year = 2017;
    int month = 1; // 1..12
    int day = 1;   // 1..31

    auto operator<=>(const Date&) const = default;
};

// The month names used in file names and texts, indexed by month - 1 ("Fabruary" as the files have it).
extern const std::array<std::string, 12> MONTH_NAMES;

// The first month of the tournament.
inline constexpr int FIRST_YEAR = 2017;

// Days of a month in the Gregorian calendar; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
bool IsValidDate(const Date& date);
// 0 Monday .. 6 Sunday.
int WeekdayFromMonday(const Date& date);
// The month before / after (12 of the previous year, 1 of the next year).
Date PreviousMonth(int month, int year);
Date NextMonth(int month, int year);
// Month-by-month ordering of two months (days ignored).
int MonthOrdinal(int month, int year);

// ASCII letters upper-cased, as the calendar's titles show month names.
std::string UpperCase(std::string text);

// "MonthName YEAR.txt".
std::string MonthFileName(int month, int year);
// "Ranking MonthName YEAR.txt".
std::string RankingFileName(int month, int year);

// The stored key of a day: day and month as two digits each, then the year ("0503" followed by the year
// for 5 March), so no two days share one.
std::string DayKey(int day, int month, int year);
// The key that marks that a deal was chosen for the day.
std::string DayFirstKey(int day, int month, int year);

} // namespace Calendar
