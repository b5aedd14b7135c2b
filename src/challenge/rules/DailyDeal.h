#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace Calendar {

// A day's deal that cannot be given: no list for the suit count, or a list too short for the index.
class DailyDealError : public std::runtime_error {
public:
    explicit DailyDealError(const std::string& message) : std::runtime_error(message) {}
};

// The winning-deal list index of a calendar day, the same on every device (a fixed hash of the date).
std::size_t DailyDealIndex(int year, int month, int day, std::size_t listSize);

// The deal text to play on a calendar day with `suitCount` suits (1, 2 or 4). The index is taken over the
// one-suit list and used in the list of the suit count, so a day keeps its place in all three lists.
// Throws DailyDealError when the lists cannot give it.
std::string DailyDealText(const std::vector<std::string>& oneSuit, const std::vector<std::string>& twoSuits,
                          const std::vector<std::string>& fourSuits, int suitCount, int year, int month,
                          int day);

} // namespace Calendar
