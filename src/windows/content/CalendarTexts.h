#pragma once

#include <string>

namespace UserWindow {

// "FABRUARY 3": the month's name in capitals, a blank and the day. A month outside 1..12 raises
// std::out_of_range.
std::string CalendarDateText(int month, int day);
// "You earned 12 point".
std::string CalendarEarnedText(int points);
// The win line of a daily challenge's result, from what its booking stored (GameSettings::
// calendarBookedPoints): the points earned only when they were stored.
std::string CalendarWinText(int bookedPoints);

} // namespace UserWindow
