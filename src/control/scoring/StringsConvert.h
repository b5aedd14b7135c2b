#pragma once

#include <string>

namespace Convert {

// Number-to-text forms of the result windows, the statistics screen and the top-players table.
class StringsConvert {
public:
    // Seconds as "mm:ss", with "Nh:" in front from one hour on: 75 -> "01:15", 3725 -> "1h:02:05".
    static std::string ConvertToMinutesSeconds(int value);
    // At least two digits: 5 -> "05".
    static std::string DoubleDigit(int value);
    // Thousands separated by commas: 1234567 -> "1,234,567".
    static std::string ConvertToComaFormat(int value);
    // Puts a comma before every group of three digits counted from the right. A leading minus sign is
    // no digit, so "-123" stays as it is.
    static std::string ComaCuter(const std::string& value);
    // 42 -> "42%".
    static std::string ConcatPersent(int value);
};

} // namespace Convert
