/*
 * Checks the wording of dates, points and messages shown to the player. Month names are compared
 * with those of the C library, so a misspelling in the program's own table cannot confirm itself.
 */
#include "windows/content/CalendarTexts.h"

#include <cctype>
#include <ctime>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace UserWindow;

namespace {
// The C library's own English month name (the "C" locale), a spelling this program did not write.
std::string LibraryMonthName(int month) {
    // `tm` counts months from 0 and years from 1900, so January is 0 and 127 means 2027.
    std::tm date{};
    date.tm_mon = month - 1;
    date.tm_mday = 1;
    date.tm_year = 127;
    char text[32] = {};
    std::strftime(text, sizeof text, "%B", &date);
    return text;
}
} // namespace

TEST(PlayerTexts, EveryMonthShownIsSpelledFromTheOneTableAsEnglishSpellsIt) {
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const std::string name = LibraryMonthName(month);
        EXPECT_EQ(MonthName(month), name);
        EXPECT_EQ(MonthYearText(month, 2027), TitleText(name) + " 2027");
        // The short form is the first three letters in capitals: "February" gives "FEB 2027".
        EXPECT_EQ(MonthShortYearText(month, 2027), TitleText(name.substr(0, 3)) + " 2027");
        EXPECT_EQ(CalendarDateText(month, 9), "9 " + TitleText(name));
    }
    EXPECT_EQ(MonthYearText(2, 2027), "FEBRUARY 2027");
    EXPECT_EQ(MonthShortYearText(2, 2027), "FEB 2027");
    // The neighbours of the valid range 1 to 12 and a negative number must throw instead of
    // reading outside the table.
    for (int month : {0, 13, -1}) {
        EXPECT_THROW(MonthName(month), std::out_of_range) << month;
        EXPECT_THROW(CalendarDateText(month, 1), std::out_of_range) << month;
    }
}

TEST(PlayerTexts, TheMessagesReadAsSentencesAndCountPointsInTheirPlural) {
    EXPECT_EQ(CalendarEarnedText(1), "You earned 1 point");
    EXPECT_EQ(CalendarEarnedText(2), "You earned 2 points");
    // Zero takes the plural; only exactly one point is singular.
    EXPECT_EQ(CalendarEarnedText(0), "You earned 0 points");
    EXPECT_EQ(TitleText("Can not be changed!"), "CAN NOT BE CHANGED!");
    for (const char* message : {Texts::NO_NETWORK, Texts::NO_SCORES_YET}) {
        const std::string text = message;
        // The cast matters because isupper is undefined for a negative char.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(text.front()))) << text;
        EXPECT_EQ(text.back(), '.') << text;
        EXPECT_EQ(text.find("Pleace"), std::string::npos) << text;
    }
    EXPECT_NE(std::string(Texts::CHALLENGE_CANNOT_CHANGE).find("middle of a Daily Challenge"), std::string::npos);
}
