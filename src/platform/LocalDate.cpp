/*
 * Calendar dates without time zones, plus a clock that reads the system's local time. Parse
 * accepts a date only after DaysInMonth confirms that the day exists, and DayOfWeek relies on such
 * a valid date. Today goes through Now, so a fixed day applies to both.
 */
#include "platform/LocalDate.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace Platform {

int LocalDate::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        // A length of 0 makes Parse refuse month 13 with no check of its own, as any day from 1 up
        // is too large.
        return 0;
    }
    // 1900 divides by 100 but not by 400, so its February has 28 days; 2000 has 29.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::optional<LocalDate> LocalDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t length, int& out) {
        const char* begin = text.data() + at;
        auto [end, ec] = std::from_chars(begin, begin + length, out);
        // from_chars stops at the first non-digit, so the end is compared too: "7x" is refused.
        return ec == std::errc() && end == begin + length;
    };
    LocalDate date;
    if (!number(0, 4, date.year) || !number(5, 2, date.month) || !number(8, 2, date.day)) {
        return std::nullopt;
    }
    // from_chars accepts a minus sign, so "-5" gets this far and is turned away by these ranges.
    if (date.year < 1 || date.day < 1 || date.day > DaysInMonth(date.year, date.month)) {
        return std::nullopt;
    }
    return date;
}

std::string LocalDate::ToString() const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    return buffer;
}

int LocalDate::DayOfWeek() const {
    // Sakamoto's method.
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, which puts the leap day at the end. For
    // 2024-03-01 the sum is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 is 5, a Friday.
    int y = month < 3 ? year - 1 : year;
    return (y + y / 4 - y / 100 + y / 400 + t[month - 1] + day) % 7;
}

LocalTime LocalClock::Now() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LocalTime result{
        {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, local.tm_hour, local.tm_min, local.tm_sec};
    if (today) {
        // Only the date is replaced; the time of day still runs.
        result.date = *today;
    }
    return result;
}

LocalDate LocalClock::Today() const {
    return Now().date;
}

} // namespace Platform
