#pragma once

#include "settings/records/StatsSettings.h"

#include <optional>
#include <string>
#include <string_view>

// The stored text of the statistics: one object whose members are the eight arrays of six, in record
// order, then "lastGames", the most recent first. A missing array reads as zeros (a missing list as
// empty); so does a damaged one (another length, non-integers, a list entry of the wrong form), which is
// named in `error` while the other members load.
class StatsDocument {
public:
    static std::string Serialize(const StatsSettings& stats);
    // No record when the text is not a JSON object; `error` then says why. A record with damaged arrays
    // comes with `error` naming them.
    static std::optional<StatsSettings> Parse(std::string_view text, std::string* error = nullptr);
};
