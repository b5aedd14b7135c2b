/*
 * Writes the statistics as one JSON object and reads them back, including the older form with six
 * entries per array. Parse first checks every array and collects the good ones, then either copies
 * them into the record or, for the older form, merges their entries in pairs. The collecting comes
 * first because merging a streak needs the gamesPlayed array, whichever array is being merged.
 * Damage costs only the array concerned and is gathered into one message, while text that is not a
 * JSON object gives no record at all.
 */
#include "settings/store/StatsDocument.h"

#include "settings/records/StoredRange.h"
#include "settings/store/JsonValues.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace {

// How the two old entries of one scoring mode become one.
enum class Merge { Sum, Larger, ShorterTime, Streak };

// One stored array: its JSON name, its place in the record, and the inclusive range of its
// entries. The merge rule is used only for documents with six entries per array.
struct ArrayMember {
    const char* name;
    StatsSettings::Values StatsSettings::*field;
    Merge merge;
    // What the bookkeeping keeps each entry within: counts and seconds never go below 0 and stop at the
    // largest int, scores stay within the score bounds, a rate is a percentage.
    int low = 0;
    int high = INT_MAX;
};

// The row order matters twice: it is the order of writing, and in Parse the first row whose array
// is accepted fixes the length required of the rows after it.
const ArrayMember MEMBERS[] = {
    {"topScore", &StatsSettings::topScore, Merge::Larger, -StoredRange::SCORE_LIMIT, StoredRange::SCORE_LIMIT},
    {"gamesPlayed", &StatsSettings::gamesPlayed, Merge::Sum},
    {"gamesWon", &StatsSettings::gamesWon, Merge::Sum},
    {"winRate", &StatsSettings::winRate, Merge::Larger, 0, 100},
    {"shortestTime", &StatsSettings::shortestTime, Merge::ShorterTime},
    {"currentWinningStreak", &StatsSettings::currentWinningStreak, Merge::Streak},
    {"currentLosingStreak", &StatsSettings::currentLosingStreak, Merge::Streak},
    {"maxWinningStreak", &StatsSettings::maxWinningStreak, Merge::Larger},
};

std::optional<StatsSettings> Fail(std::string* error, std::string why) {
    if (error != nullptr) {
        *error = std::move(why);
    }
    return std::nullopt;
}

// Old entries 2m ("Draw 1") and 2m + 1 ("Draw 3") of scoring mode m. A current streak belongs to the
// entry the games went to: the "Draw 3" one unless it saw no game.
int MergeLegacy(Merge merge, int drawOne, int drawThree, bool drawThreePlayed) {
    switch (merge) {
    case Merge::Sum:
        // Added as long long because two int counts can exceed the int range: 2000000000 +
        // 1000000000 is held at INT_MAX instead of overflowing.
        return static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(drawOne) + drawThree));
    case Merge::Larger:
        return std::max(drawOne, drawThree);
    case Merge::ShorterTime:
        // A time of 0 means that none is recorded, so it must not win as the shortest. 0 and 95
        // give 95 here, 120 and 95 give 95 by the minimum below, and two zeros stay 0.
        if (drawOne == 0 || drawThree == 0) {
            return std::max(drawOne, drawThree);
        }
        return std::min(drawOne, drawThree);
    case Merge::Streak:
        // With streaks of 4 and 0, a played "Draw 3" entry gives 0: its zero is a real result, not
        // a gap to fill from "Draw 1".
        return drawThreePlayed ? drawThree : drawOne;
    }
    // Each enumerator returns above; this only gives the function a value on every path.
    return 0;
}

// The list of the last games; false (and the list left empty) when it is damaged.
bool ReadLastGames(const nlohmann::json& document, StatsSettings& stats) {
    auto found = document.find("lastGames");
    if (found == document.end()) {
        return true;
    }
    // A list that is too long counts as damaged as a whole; it is not cut down to the permitted
    // length.
    if (!found->is_array() || found->size() > StatsSettings::LAST_GAMES_KEPT) {
        return false;
    }
    // Filled aside and moved into the record only at the end, so a bad entry halfway leaves no
    // partial list behind.
    std::vector<StatsSettings::LastGame> games;
    for (const auto& entry : *found) {
        // Each contains test must come before the [] on the same key, because [] on a const json
        // object requires the key to exist.
        const bool shaped = entry.is_object() && entry.contains("deal") && entry["deal"].is_string() &&
                            entry.contains("won") && entry["won"].is_boolean() && entry.contains("score") &&
                            entry.contains("time");
        auto score = shaped ? JsonValues::ReadInt32(entry["score"]) : std::nullopt;
        auto time = shaped ? JsonValues::ReadInt32(entry["time"]) : std::nullopt;
        // An entry of the wrong shape arrives here with both numbers empty, so this one test
        // rejects it too, before anything is dereferenced.
        if (!score || !time || !StoredRange::IsScore(*score) || *time < 0) {
            return false;
        }
        games.push_back({entry["deal"].get<std::string>(), entry["won"].get<bool>(), *score, *time});
    }
    stats.lastGames = std::move(games);
    return true;
}

} // namespace

std::string StatsDocument::Serialize(const StatsSettings& stats) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& member : MEMBERS) {
        document[member.name] = stats.*member.field;
    }
    auto games = nlohmann::ordered_json::array();
    for (const auto& game : stats.lastGames) {
        // A list of pairs that each begin with a string becomes one JSON object, with its keys in
        // this order.
        games.push_back({{"deal", game.deal}, {"won", game.won}, {"score", game.score}, {"time", game.time}});
    }
    document["lastGames"] = std::move(games);
    return document.dump();
}

std::optional<StatsSettings> StatsDocument::Parse(std::string_view text, std::string* error,
                                                  int legacySuitCount) {
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return Fail(error, "not JSON");
    }
    if (!document.is_object()) {
        return Fail(error, "not a JSON object");
    }
    // Array by array: one that cannot be read keeps its zeros and is named in `error`. The first readable
    // array decides the form (the current nine entries or the older six).
    std::vector<std::pair<const ArrayMember*, std::vector<int>>> read;
    // Stays empty until an array has passed all its checks.
    std::optional<std::size_t> length;
    std::string damaged;
    for (const auto& member : MEMBERS) {
        auto found = document.find(member.name);
        if (found == document.end()) {
            continue;
        }
        // Anything but an array counts as size 0, which is neither accepted length.
        const std::size_t size = found->is_array() ? found->size() : 0;
        // While no array has been accepted, the size is compared with itself, so both known
        // lengths pass. Afterwards only the same length does: once a topScore of six is accepted,
        // a gamesWon of nine is reported and stays at zeros.
        bool readable = size == (length ? *length : size) &&
                        (size == StatsSettings::COUNT_GAME_TYPE || size == LEGACY_COUNT_GAME_TYPE);
        std::vector<int> values;
        bool inRange = true;
        for (std::size_t i = 0; readable && i < size; ++i) {
            auto number = JsonValues::ReadInt32((*found)[i]);
            readable = number.has_value();
            // Testing readable first guards the dereference of an empty number.
            inRange = inRange && readable && *number >= member.low && *number <= member.high;
            // The 0 for an unreadable entry is never stored, since the whole array is then dropped
            // below.
            values.push_back(number.value_or(0));
        }
        if (!readable) {
            // An empty length equals no number, so the message asks for nine until an array of six
            // has been accepted.
            damaged += (damaged.empty() ? "" : ", ") + std::string(member.name) + " is not an array of " +
                       (length == static_cast<std::size_t>(LEGACY_COUNT_GAME_TYPE) ? "six" : "nine") +
                       " 32-bit integers";
            continue;
        }
        if (!inRange) {
            damaged += (damaged.empty() ? "" : ", ") + std::string(member.name) + " holds a value outside " +
                       std::to_string(member.low) + " .. " + std::to_string(member.high);
            continue;
        }
        // Set only after both checks, so a damaged array cannot decide the form.
        length = size;
        read.emplace_back(&member, std::move(values));
    }
    StatsSettings stats;
    if (length == static_cast<std::size_t>(LEGACY_COUNT_GAME_TYPE)) {
        // Zeros stand in when gamesPlayed is missing or damaged; every streak is then taken from
        // its "Draw 1" entry.
        std::vector<int> played(LEGACY_COUNT_GAME_TYPE, 0);
        for (const auto& [member, values] : read) {
            if (member->field == &StatsSettings::gamesPlayed) {
                played = values;
            }
        }
        for (const auto& [member, values] : read) {
            for (int mode = 0; mode < StatsSettings::COUNT_SCORING; ++mode) {
                // Mode 1, for instance, merges entries 2 and 3.
                const auto drawOne = static_cast<std::size_t>(2 * mode);
                const int merged =
                    MergeLegacy(member->merge, values[drawOne], values[drawOne + 1], played[drawOne + 1] > 0);
                // Only the entries of legacySuitCount are filled; those of other suit counts keep
                // their zeros.
                const auto index =
                    static_cast<std::size_t>(StatsSettings::GameTypeIndex(legacySuitCount, mode));
                (stats.*member->field)[index] = merged;
            }
        }
        // The merged counts make their own rate.
        stats.CalculateStats();
    } else {
        for (auto& [member, values] : read) {
            // The arrays here have the current length, which fits the record. If none was
            // accepted, the loop does nothing and the record stays at zeros.
            std::copy(values.begin(), values.end(), (stats.*member->field).begin());
        }
    }
    if (!ReadLastGames(document, stats)) {
        damaged += (damaged.empty() ? "" : ", ") + std::string("lastGames is not a list of at most ") +
                   std::to_string(StatsSettings::LAST_GAMES_KEPT) + " games with scores in range";
    }
    // Assigned even when nothing was damaged, which clears any earlier text in the caller's
    // string.
    if (error != nullptr) {
        *error = damaged;
    }
    return stats;
}
