/*
 * Builds the calendar's display strings from month numbers, years and points. The date texts all
 * go through MonthName, so its range check covers them too, and through TitleText for their
 * capitals.
 */
#include "windows/content/CalendarTexts.h"

#include <cctype>
#include <stdexcept>

namespace UserWindow {

std::string MonthName(int month) {
    if (month < 1 || month > 12) {
        throw std::out_of_range("month " + std::to_string(month) + " is not 1..12");
    }
    return Texts::MONTH_NAMES[static_cast<std::size_t>(month - 1)];
}

std::string TitleText(std::string text) {
    for (char& c : text) {
        // std::toupper is undefined for negative values other than EOF, which a plain char above
        // 127 can be, hence the cast.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string MonthYearText(int month, int year) {
    return TitleText(MonthName(month)) + " " + std::to_string(year);
}

std::string MonthShortYearText(int month, int year) {
    // Cuts to three letters before raising: month 2 gives "Feb", then "FEB".
    return TitleText(MonthName(month).substr(0, 3)) + " " + std::to_string(year);
}

std::string CalendarDateText(int month, int day) {
    return std::to_string(day) + " " + TitleText(MonthName(month));
}

std::string CalendarEarnedText(int points) {
    return "You earned " + std::to_string(points) + (points == 1 ? " point" : " points");
}

std::string CalendarWinText(int bookedPoints) {
    // Above zero is points earned, zero is nothing new, below zero is not saved.
    if (bookedPoints > 0) {
        return CalendarEarnedText(bookedPoints);
    }
    // As short as the earned line: the column it shares is narrow.
    return bookedPoints == 0 ? "No new points" : "Points not saved";
}

} // namespace UserWindow
