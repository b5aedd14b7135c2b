#pragma once

#include "ScoreRequest.h"
#include "control/game/WinningDeals.h"

#include <optional>
#include <string>

namespace ScoreServer {

// The deal text the game deals for a challenge day: the calendar's own choice from the committed
// winning-deal lists.
class DayDeal {
public:
    explicit DayDeal(WinningDeals deals_) : deals(std::move(deals_)) {}

    // Nothing when the lists cannot give that day's deal for the suit count.
    std::optional<std::string> For(Day day, int suits) const;

private:
    WinningDeals deals;
};

} // namespace ScoreServer
