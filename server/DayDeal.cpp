/*
 * Hands the calendar the winning-deal lists for 1, 2 and 4 suits together and turns its
 * DailyDealError into nullopt; other exceptions pass through.
 */
#include "DayDeal.h"

#include "challenge/rules/DailyDeal.h"

namespace ScoreServer {

std::optional<std::string> DayDeal::For(Day day, int suits) const {
    try {
        return Calendar::DailyDealText(deals.For(1), deals.For(2), deals.For(4), suits, day.year, day.month, day.day);
    } catch (const Calendar::DailyDealError&) {
        return std::nullopt;
    }
}

} // namespace ScoreServer
