/*
 * Pure date arithmetic and the names built from dates, with no clock and no file access. The
 * month, weekday and ordinal functions work on plain numbers, while the name functions turn a
 * month or day into the file names and store keys that CalendarIOManager uses. File names depend
 * on MONTH_NAMES, so changing a spelling there means existing files are no longer found.
 */
#include "challenge/rules/CalendarDate.h"

#include <cstdio>

namespace Calendar {

const std::array<std::string, 12> MONTH_NAMES = {"January",   "Fabruary", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

int DaysInMonth(int year, int month) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    // Century years are leap only when divisible by 400: 2000 has 29 February days, 1900 has 28.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

bool IsValidDate(const Date& date) {
    return date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

// The month must be 1..12, since it indexes T unchecked. For 1 January 2017, y is 2016 and the sum
// 2016 + 504 - 20 + 5 + 0 + 1 = 2506 leaves 0, Sunday, which the last line turns into 6.
int WeekdayFromMonday(const Date& date) {
    // Sakamoto's method gives 0 for Sunday.
    static constexpr int T[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so a leap day affects only the dates after
    // it.
    int y = date.month < 3 ? date.year - 1 : date.year;
    int sunday0 = (y + y / 4 - y / 100 + y / 400 + T[date.month - 1] + date.day) % 7;
    // The remainder of a negative sum is negative in C++, so it is lifted back into 0..6.
    if (sunday0 < 0) {
        sunday0 += 7;
    }
    return (sunday0 + 6) % 7;
}

Date PreviousMonth(int month, int year) {
    return month <= 1 ? Date{year - 1, 12, 1} : Date{year, month - 1, 1};
}

Date NextMonth(int month, int year) {
    return month >= 12 ? Date{year + 1, 1, 1} : Date{year, month + 1, 1};
}

// December 2017 is 24215 and January 2018 is 24216, so neighbouring months differ by one even
// across a year end.
int MonthOrdinal(int month, int year) {
    return year * 12 + (month - 1);
}

std::string UpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

std::string MonthFileName(int month, int year) {
    // The conditional yields a temporary string, which the const reference keeps alive until the
    // function returns.
    const std::string& name = month >= 1 && month <= 12 ? MONTH_NAMES[month - 1] : std::string("Month");
    return name + " " + std::to_string(year) + ".txt";
}

std::string RankingFileName(int month, int year) {
    return "Ranking " + MonthFileName(month, year);
}

std::string DayKey(int day, int month, int year) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d%02d%d", day, month, year);
    return buffer;
}

std::string DayFirstKey(int day, int month, int year) {
    return DayKey(day, month, year) + "First";
}

} // namespace Calendar
