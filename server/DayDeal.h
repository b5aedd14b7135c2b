#pragma once

#include "ScoreRequest.h"
#include "control/game/WinningDeals.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace ScoreServer {

// The deal text the game deals for a challenge day: the day's entry of the committed winning-deal list
// of that suit count, chosen by the calendar's own index rule.
class DayDeal {
public:
    using IndexRule = std::function<std::size_t(int year, int month, int day, std::size_t listSize)>;

    DayDeal(WinningDeals deals_, IndexRule rule_) : deals(std::move(deals_)), rule(std::move(rule_)) {}

    // Nothing when there is no list for the suit count.
    std::optional<std::string> For(Day day, int suits) const;

private:
    WinningDeals deals;
    IndexRule rule;
};

} // namespace ScoreServer
