#pragma once

#include <string>

namespace UserWindow {

// "FABRUARY 3": the month's name in capitals, a blank and the day. A month outside 1..12 raises
// std::out_of_range.
std::string CalendarDateText(int month, int day);
// "You earned 12 point".
std::string CalendarEarnedText(int points);

} // namespace UserWindow
