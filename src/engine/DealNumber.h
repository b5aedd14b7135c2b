#pragma once

#include "engine/model/Card.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace SolitaireEngine {

// A numbered random deal: the number and the suit count alone give the cards, on every machine, so a
// deal can be replayed and shared. The mapping must never change: deals players kept would change.
struct DealNumber {
    static constexpr std::uint32_t FIRST = 1;
    static constexpr std::uint32_t LAST = UINT32_MAX;

    // The 104 cards of deal `number` (FIRST .. LAST) for 1, 2 or 4 suits, in starting-list order.
    // Throws std::invalid_argument for number 0 or another suit count.
    static std::vector<Model::Card> Deck(std::uint32_t number, int suitCount);
    // A deal number as the player types it: decimal digits only, FIRST .. LAST; nothing otherwise.
    static std::optional<std::uint32_t> Parse(std::string_view text);
};

} // namespace SolitaireEngine
