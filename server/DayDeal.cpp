#include "DayDeal.h"

namespace ScoreServer {

std::optional<std::string> DayDeal::For(Day day, int suits) const {
    const auto& list = deals.For(suits);
    if (list.empty()) {
        return std::nullopt;
    }
    const std::size_t index = rule(day.year, day.month, day.day, list.size());
    if (index >= list.size()) {
        return std::nullopt;
    }
    return list[index];
}

} // namespace ScoreServer
