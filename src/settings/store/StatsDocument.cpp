#include "settings/store/StatsDocument.h"

#include "settings/store/JsonValues.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace {

struct ArrayMember {
    const char* name;
    StatsSettings::Values StatsSettings::*field;
};

const ArrayMember MEMBERS[] = {
    {"topScore", &StatsSettings::topScore},
    {"gamesPlayed", &StatsSettings::gamesPlayed},
    {"gamesWon", &StatsSettings::gamesWon},
    {"winRate", &StatsSettings::winRate},
    {"shortestTime", &StatsSettings::shortestTime},
    {"currentWinningStreak", &StatsSettings::currentWinningStreak},
    {"currentLosingStreak", &StatsSettings::currentLosingStreak},
    {"maxWinningStreak", &StatsSettings::maxWinningStreak},
};

std::optional<StatsSettings> Fail(std::string* error, std::string why) {
    if (error != nullptr) {
        *error = std::move(why);
    }
    return std::nullopt;
}

} // namespace

std::string StatsDocument::Serialize(const StatsSettings& stats) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& member : MEMBERS) {
        document[member.name] = stats.*member.field;
    }
    auto games = nlohmann::ordered_json::array();
    for (const auto& game : stats.lastGames) {
        games.push_back({{"deal", game.deal}, {"won", game.won}, {"score", game.score}, {"time", game.time}});
    }
    document["lastGames"] = std::move(games);
    return document.dump();
}

std::optional<StatsSettings> StatsDocument::Parse(std::string_view text, std::string* error) {
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return Fail(error, "not JSON");
    }
    if (!document.is_object()) {
        return Fail(error, "not a JSON object");
    }
    // Array by array: one that cannot be read keeps its zeros and is named in `error`.
    StatsSettings stats;
    std::string damaged;
    for (const auto& member : MEMBERS) {
        auto found = document.find(member.name);
        if (found == document.end()) {
            continue;
        }
        StatsSettings::Values values{};
        bool readable = found->is_array() && found->size() == StatsSettings::COUNT_GAME_TYPE;
        for (int i = 0; readable && i < StatsSettings::COUNT_GAME_TYPE; ++i) {
            auto number = JsonValues::ReadInt32((*found)[static_cast<std::size_t>(i)]);
            readable = number.has_value();
            values[static_cast<std::size_t>(i)] = number.value_or(0);
        }
        if (!readable) {
            damaged += (damaged.empty() ? "" : ", ") + std::string(member.name) +
                       " is not an array of six 32-bit integers";
            continue;
        }
        stats.*member.field = values;
    }
    if (error != nullptr) {
        *error = damaged;
    }
    if (auto found = document.find("lastGames"); found != document.end()) {
        if (!found->is_array() || found->size() > StatsSettings::LAST_GAMES_KEPT) {
            return Fail(error, "lastGames is not a list of at most " +
                                   std::to_string(StatsSettings::LAST_GAMES_KEPT) + " games");
        }
        for (const auto& entry : *found) {
            StatsSettings::LastGame game;
            const bool shaped = entry.is_object() && entry.contains("deal") && entry["deal"].is_string() &&
                                entry.contains("won") && entry["won"].is_boolean() && entry.contains("score") &&
                                entry.contains("time");
            auto score = shaped ? JsonValues::ReadInt32(entry["score"]) : std::nullopt;
            auto time = shaped ? JsonValues::ReadInt32(entry["time"]) : std::nullopt;
            if (!score || !time) {
                return Fail(error, "lastGames holds an entry that is not a game");
            }
            game.deal = entry["deal"].get<std::string>();
            game.won = entry["won"].get<bool>();
            game.score = *score;
            game.time = *time;
            stats.lastGames.push_back(std::move(game));
        }
    }
    return stats;
}
