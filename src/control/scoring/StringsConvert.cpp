/*
 * Turns whole numbers into display text: durations, comma-grouped numbers and percentages. The
 * functions keep no state and build on two helpers, one padding to two digits and one grouping by
 * thousands.
 */
#include "control/scoring/StringsConvert.h"

namespace Convert {

std::string StringsConvert::ConvertToMinutesSeconds(int value) {
    std::string prefix;
    // Hours appear only when there are any: 3725 gives "1h:" and leaves 125 seconds, so the result
    // is "1h:02:05".
    if (value >= 3600) {
        int hours = value / 3600;
        value -= 3600 * hours;
        prefix = std::to_string(hours) + "h:";
    }
    if (value < 60) {
        return prefix + "00:" + DoubleDigit(value);
    }
    int minutes = value / 60;
    value -= 60 * minutes;
    return prefix + DoubleDigit(minutes) + ":" + DoubleDigit(value);
}

std::string StringsConvert::DoubleDigit(int value) {
    std::string text = std::to_string(value);
    return text.size() == 1 ? "0" + text : text;
}

std::string StringsConvert::ConvertToComaFormat(int value) {
    return ComaCuter(std::to_string(value));
}

std::string StringsConvert::ComaCuter(const std::string& value) {
    // The sign is set aside first, or "-123" would count as four characters and become "-,123".
    if (!value.empty() && value.front() == '-') {
        return "-" + ComaCuter(value.substr(1));
    }
    if (value.size() < 4) {
        return value;
    }
    // Splits off the last three digits and groups the rest: "1234567" becomes "1,234,567".
    return ComaCuter(value.substr(0, value.size() - 3)) + "," + value.substr(value.size() - 3);
}

std::string StringsConvert::ConcatPersent(int value) {
    return std::to_string(value) + "%";
}

} // namespace Convert
