#pragma once

#include <array>
#include <string>

namespace UserWindow {

// The words the player reads for dates and the calendar's messages, spelled once here (British English,
// as the rest of the game). Stored file names keep their own spelling (Calendar::MONTH_NAMES): a change
// here never moves a file.
namespace Texts {
inline constexpr std::array<const char*, 12> MONTH_NAMES = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
inline constexpr const char* NO_NETWORK = "Please check your network connection.";
inline constexpr const char* NO_SCORES_YET = "No scores yet: be the first to win this day.";
inline constexpr const char* CHALLENGE_CANNOT_CHANGE =
    "You cannot change the scoring or the suits\nin the middle of a Daily Challenge.";
inline constexpr const char* RETURN_TO_CALENDAR = "Return to Calendar";
inline constexpr const char* NO_MEDAL_YET = "NO MEDAL YET";
inline constexpr const char* POINTS_TO_NEXT_RANK = "Points to the next rank:";
} // namespace Texts

// "February": a month 1..12 by name; outside 1..12 raises std::out_of_range.
std::string MonthName(int month);
// "FEBRUARY 2027", the calendar's title of a month.
std::string MonthYearText(int month, int year);
// "FEB 2027", a month in the collection.
std::string MonthShortYearText(int month, int year);
// "3 FEBRUARY": the day, a blank and the month's name in capitals.
std::string CalendarDateText(int month, int day);
// "You earned 1 point" / "You earned 12 points".
std::string CalendarEarnedText(int points);
// A dialog's or window's title as every title shows: in capitals ("CAN NOT BE CHANGED!").
std::string TitleText(std::string text);
// The win line of a daily challenge's result, from what its booking stored (GameSettings::
// calendarBookedPoints): the points earned only when they were stored.
std::string CalendarWinText(int bookedPoints);

} // namespace UserWindow
