#pragma once

#include "settings/records/StatsSettings.h"

#include <optional>
#include <string>
#include <string_view>

// The stored text of the statistics: one object whose members are the eight arrays of six, in record
// order, then "lastGames", the most recent first. A missing array reads as zeros (a missing list as empty);
// an array of another length or of non-integers, or a list entry of the wrong form, is damage.
class StatsDocument {
public:
    static std::string Serialize(const StatsSettings& stats);
    // No record when the text is not a statistics document; `error` then says why.
    static std::optional<StatsSettings> Parse(std::string_view text, std::string* error = nullptr);
};
