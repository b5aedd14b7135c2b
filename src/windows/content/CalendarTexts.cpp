#include "windows/content/CalendarTexts.h"

#include <array>
#include <cctype>
#include <stdexcept>

namespace UserWindow {

std::string CalendarDateText(int month, int day) {
    static const std::array<const char*, 12> names = {"January",   "Fabruary", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
    if (month < 1 || month > 12) {
        throw std::out_of_range("month " + std::to_string(month) + " is not 1..12");
    }
    std::string name = names[static_cast<std::size_t>(month - 1)];
    for (char& c : name) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name + " " + std::to_string(day);
}

std::string CalendarEarnedText(int points) {
    return "You earned " + std::to_string(points) + " point";
}

std::string CalendarWinText(int bookedPoints) {
    if (bookedPoints > 0) {
        return CalendarEarnedText(bookedPoints);
    }
    // As short as the earned line: the column it shares is narrow.
    return bookedPoints == 0 ? "No new points" : "Points not saved";
}

} // namespace UserWindow
