#pragma once

#include "settings/records/StatsSettings.h"

#include <optional>
#include <string>
#include <string_view>

// The stored text of the statistics: one object whose members are the eight arrays, one entry per game
// type (suit count and scoring mode, see StatsSettings), in record order, then "lastGames", the most recent
// first. A missing array reads as zeros (a missing list as empty); so does a damaged one (another length,
// non-integers, a list entry of the wrong form), which is named in `error` while the others load.
//
// Older documents hold arrays of six, by scoring mode and a "Draw 1"/"Draw 3" flag that no choice of
// the player changed. They are read into the entries of `legacySuitCount` suits: the two entries of each
// mode merge (counts add up, the best score and longest streak keep the larger, the best time the
// shorter), so no game played or won is lost. The first readable array decides the form.
class StatsDocument {
public:
    static constexpr int LEGACY_COUNT_GAME_TYPE = 6;

    static std::string Serialize(const StatsSettings& stats);
    // No record when the text is not a JSON object; `error` then says why. A record with damaged arrays
    // comes with `error` naming them.
    static std::optional<StatsSettings> Parse(std::string_view text, std::string* error = nullptr,
                                              int legacySuitCount = 1);
};
