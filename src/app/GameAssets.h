#pragma once
// The authored data that ships beside the program: the winning-deal lists of one, two and four suits
// and the two deal-and-solution texts. Whatever is missing or damaged is logged and left empty, so the
// game still plays (random deals instead of winning ones).

#include "control/game/WinningDeals.h"

#include <filesystem>
#include <string>

namespace Quillmoor {

struct GameAssets {
    WinningDeals winningDeals;
    // Deck-and-solution pairs, kept as text for the daily challenge; empty when the file was unusable.
    std::string oneCardText;
    std::string threeCardsText;
    // Files that could not be used, for the start-up log line and the tests.
    int problems = 0;

    // QUILLMOOR_ASSETS when set, else the installed data folder of the running program when it has one,
    // else the source tree's folder the build was configured with.
    static std::filesystem::path DefaultFolder();
    // Never throws for a missing or damaged file; each one gives one log line naming it.
    static GameAssets Load(const std::filesystem::path& folder, const std::string& oneCardName,
                           const std::string& threeCardsName);
};

} // namespace Quillmoor
