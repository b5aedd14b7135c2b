#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct LocalDate {
    int year = 2000;
    int month = 1; // 1..12
    int day = 1;   // 1..31

    auto operator<=>(const LocalDate&) const = default;
    // "YYYY-MM-DD" of a real calendar day, or nothing.
    static std::optional<LocalDate> Parse(std::string_view text);
    std::string ToString() const;
    static int DaysInMonth(int year, int month);
    // 0 Sunday .. 6 Saturday.
    int DayOfWeek() const;
};

struct LocalTime {
    LocalDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The local date and time, with a fixed day for tests and --today.
class LocalClock {
public:
    LocalDate Today() const;
    LocalTime Now() const;
    void SetToday(std::optional<LocalDate> fixed) { today = fixed; }
    bool IsFixed() const { return today.has_value(); }

private:
    std::optional<LocalDate> today;
};

} // namespace Platform
