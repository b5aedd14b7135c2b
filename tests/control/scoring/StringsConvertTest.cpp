/*
 * Checks the static helpers that format times, two-digit fields, thousands and percentages, by
 * comparing fixed inputs with the exact text.
 */
#include "control/scoring/StringsConvert.h"

#include <gtest/gtest.h>

using Convert::StringsConvert;

// The hour part appears from 3600 on, is not padded and does not roll over into days: 90061 is 25
// * 3600 + 61, so "25h:01:01".
TEST(StringsConvert, MinutesAndSecondsWithHoursFromOneHourOn) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},    {5, "00:05"},       {59, "00:59"},      {60, "01:00"},      {75, "01:15"},
        {3599, "59:59"}, {3600, "1h:00:00"}, {3725, "1h:02:05"}, {3659, "1h:00:59"}, {90061, "25h:01:01"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(StringsConvert::ConvertToMinutesSeconds(seconds), text) << seconds;
    }
}

TEST(StringsConvert, DoubleDigitPadsOnlyOneCharacterTexts) {
    EXPECT_EQ(StringsConvert::DoubleDigit(0), "00");
    EXPECT_EQ(StringsConvert::DoubleDigit(7), "07");
    EXPECT_EQ(StringsConvert::DoubleDigit(42), "42");
    EXPECT_EQ(StringsConvert::DoubleDigit(123), "123");
}

// Digits are grouped from the right and the minus sign is no digit, so -123 stays without a
// separator.
TEST(StringsConvert, ThousandsSeparators) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},       {999, "999"},      {1000, "1,000"},          {1234, "1,234"}, {1234567, "1,234,567"},
        {-123, "-123"}, {-1234, "-1,234"}, {-1234567, "-1,234,567"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(StringsConvert::ConvertToComaFormat(value), text) << value;
    }
    // This helper takes the digits as text instead of a number.
    EXPECT_EQ(StringsConvert::ComaCuter("12345"), "12,345");
}

TEST(StringsConvert, PercentSign) {
    EXPECT_EQ(StringsConvert::ConcatPersent(0), "0%");
    EXPECT_EQ(StringsConvert::ConcatPersent(67), "67%");
}
