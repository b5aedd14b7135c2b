/*
 * Turns a game in progress into JSON text and back. Serialize writes the game as it stands, while
 * Parse checks what it reads before it enters the result. The small readers throw Failure at the
 * first bad member, and Parse turns that into an empty result with a reason, so a caller gets a
 * whole game or none. The writers and readers of steps and deals come in pairs and must agree on
 * their tags. Whether the steps are allowed on a table is not decided here; SavedGameReplay plays
 * them for that.
 */
#include "control/game/SavedGame.h"

#include "challenge/rules/Ranking.h"
#include "settings/records/StoredRange.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

using Json = nlohmann::json;

namespace {

// Carries the reason out of nested readers; Parse catches it, so the readers that throw it belong
// inside Parse's try block.
struct Failure {
    std::string why;
};

const Json& Member(const Json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end()) {
        throw Failure{std::string(name) + " is missing"};
    }
    return *found;
}

// Both bounds are inclusive, and a number written with a fraction, such as 3.0, is refused because
// the library stores it as floating point.
std::int64_t Integer(const Json& value, const char* name, std::int64_t low, std::int64_t high) {
    // Unsigned values are taken first, since is_number_integer is true for them too and a signed
    // read would wrap: 18446744073709551615 would come out as -1 and pass a range of -1000 ..
    // 1000.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(high) && static_cast<std::int64_t>(number) >= low) {
            return static_cast<std::int64_t>(number);
        }
    } else if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number >= low && number <= high) {
            return number;
        }
    }
    throw Failure{std::string(name) + " is not a whole number in " + std::to_string(low) + " .. " +
                  std::to_string(high)};
}

int Int(const Json& object, const char* name, int low = std::numeric_limits<int>::min(),
        int high = std::numeric_limits<int>::max()) {
    return static_cast<int>(Integer(Member(object, name), name, low, high));
}

bool Bool(const Json& object, const char* name) {
    const Json& value = Member(object, name);
    if (!value.is_boolean()) {
        throw Failure{std::string(name) + " is not true or false"};
    }
    return value.get<bool>();
}

std::string Text(const Json& object, const char* name) {
    const Json& value = Member(object, name);
    if (!value.is_string()) {
        throw Failure{std::string(name) + " is not a text"};
    }
    return value.get<std::string>();
}

// A step becomes a short array with its tag first, such as ["run", 4] for a run that left column
// 4. A new kind needs its own case here and in ReadStep, or the default writes it as a plain move.
Json WriteStep(const SavedStep& step) {
    switch (step.kind) {
    case SavedStep::Kind::StockRow:
        return Json::array({"row"});
    case SavedStep::Kind::CompletedRun:
        return Json::array({"run", step.column});
    case SavedStep::Kind::PlayedMove:
        return Json::array({"played", step.card, step.destination});
    case SavedStep::Kind::CompletionMove:
        return Json::array({"auto", step.card, step.destination});
    default:
        return Json::array({"move", step.card, step.destination});
    }
}

SavedStep ReadStep(const Json& entry, std::size_t index) {
    const std::string where = "step " + std::to_string(index + 1);
    if (!entry.is_array() || entry.empty() || !entry[0].is_string()) {
        throw Failure{where + " is not a step"};
    }
    const std::string kind = entry[0].get<std::string>();
    SavedStep step;
    // The exact size is part of the match: ["row", 1] falls through to the failure below and is
    // not read as a row with something extra.
    if (kind == "row" && entry.size() == 1) {
        step.kind = SavedStep::Kind::StockRow;
    } else if (kind == "run" && entry.size() == 2) {
        step.kind = SavedStep::Kind::CompletedRun;
        step.column = static_cast<int>(Integer(entry[1], where.c_str(), 0, 9));
    } else if ((kind == "move" || kind == "played" || kind == "auto") && entry.size() == 3) {
        step.kind = kind == "move"     ? SavedStep::Kind::Move
                    : kind == "played" ? SavedStep::Kind::PlayedMove
                                       : SavedStep::Kind::CompletionMove;
        // Only the size of the ids is bounded here; whether such a card exists and may move is
        // found out by the replay.
        step.card = static_cast<int>(Integer(entry[1], where.c_str(), -1000, 1000));
        step.destination = static_cast<int>(Integer(entry[2], where.c_str(), -1000, 1000));
    } else {
        throw Failure{where + " is not a move, played, auto, row or run step"};
    }
    return step;
}

Json WriteIdentity(const DealIdentity& identity) {
    switch (identity.kind) {
    case DealIdentity::Kind::Winning:
        return {{"kind", "winning"}};
    case DealIdentity::Kind::Challenge:
        return {{"kind", "challenge"}, {"day", identity.day}, {"month", identity.month}, {"year", identity.year}};
    default:
        return {{"kind", "number"}, {"number", identity.number}};
    }
}

DealIdentity ReadIdentity(const Json& value) {
    if (!value.is_object()) {
        throw Failure{"deal is not an object"};
    }
    const std::string kind = Text(value, "kind");
    DealIdentity identity;
    if (kind == "winning") {
        identity.kind = DealIdentity::Kind::Winning;
    } else if (kind == "challenge") {
        identity.kind = DealIdentity::Kind::Challenge;
        identity.day = Int(value, "day", 1, 31);
        identity.month = Int(value, "month", 1, 12);
        // The calendar offers no day before the tournament's first month.
        identity.year = Int(value, "year", Calendar::FIRST_YEAR, 9999);
        // The ranges above let 31 April through, since 31 and 4 are each in bounds; this check
        // looks at the three values together.
        if (!Calendar::IsValidDate({identity.year, identity.month, identity.day})) {
            throw Failure{"the challenge's day is not a day of its month"};
        }
    } else if (kind == "number") {
        // The kind is already Number by default, and 0 is refused, so a numbered deal read from
        // text has a number of at least 1.
        identity.number = static_cast<std::uint32_t>(Integer(Member(value, "number"), "number", 1, UINT32_MAX));
    } else {
        throw Failure{"deal kind \"" + kind + "\" is unknown"};
    }
    return identity;
}

} // namespace

std::string SavedGameDocument::Serialize(const SavedGame& game) {
    // The ordered type keeps members in the order they are assigned, so the version comes first in
    // the text.
    nlohmann::ordered_json document;
    document["version"] = SavedGame::VERSION;
    document["deck"] = game.deck;
    document["suits"] = game.suitCount;
    document["standard"] = game.isStandard;
    document["cumulativeVegas"] = game.isCumulativeVegas;
    document["oneCard"] = game.isOneCard;
    document["deal"] = WriteIdentity(game.identity);
    document["calendarData"] = game.calendarData;
    document["calendarTryEarnPoints"] = game.calendarTryEarnPoints;
    auto steps = Json::array();
    for (const SavedStep& step : game.steps) {
        steps.push_back(WriteStep(step));
    }
    document["steps"] = std::move(steps);
    document["undoable"] = game.undoableSteps;
    // Left out when empty; Parse reads a missing member as an empty list, so the list still comes
    // back equal.
    if (!game.completionLeft.empty()) {
        auto left = Json::array();
        for (const SavedStep& step : game.completionLeft) {
            left.push_back(WriteStep(step));
        }
        document["completionLeft"] = std::move(left);
    }
    document["moves"] = game.moves;
    document["score"] = game.score;
    document["time"] = game.time;
    document["deckTurns"] = game.deckTurns;
    document["started"] = game.isGameStarted;
    document["autoCompleteOffered"] = game.autoCompleteOffered;
    document["hintsUsed"] = game.hintsUsed;
    return document.dump();
}

std::optional<SavedGame> SavedGameDocument::Parse(std::string_view text, std::string* error,
                                                  std::optional<Calendar::Date> today) {
    auto fail = [error](std::string why) -> std::optional<SavedGame> {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    // With exceptions turned off, malformed text gives a discarded value instead of a throw; the
    // try block below catches only Failure.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return fail("not JSON");
    }
    if (!document.is_object()) {
        return fail("not a JSON object");
    }
    try {
        // Tested before the other members, so a document of another version is refused for its
        // version and not for a member it lacks.
        const int version = Int(document, "version");
        if (version != SavedGame::VERSION) {
            return fail("version " + std::to_string(version) + " is not " + std::to_string(SavedGame::VERSION));
        }
        SavedGame game;
        game.deck = Text(document, "deck");
        game.suitCount = Int(document, "suits", 1, 4);
        if (game.suitCount == 3) {
            return fail("suits is 3");
        }
        game.isStandard = Bool(document, "standard");
        game.isCumulativeVegas = Bool(document, "cumulativeVegas");
        game.isOneCard = Bool(document, "oneCard");
        game.identity = ReadIdentity(Member(document, "deal"));
        const bool challenge = game.identity.kind == DealIdentity::Kind::Challenge;
        // Compared as whole dates: a challenge of today itself is accepted, and without today no
        // day counts as too late.
        if (challenge && today &&
            Calendar::Date{game.identity.year, game.identity.month, game.identity.day} > *today) {
            return fail("the challenge's day is after today");
        }
        game.calendarData = Text(document, "calendarData");
        // What a win books: a point for a later day, two on its own day. A challenge whose deal text could not
        // be used is dealt as a numbered deal and keeps its points.
        game.calendarTryEarnPoints = Int(document, "calendarTryEarnPoints", challenge ? Calendar::POINTS_LATER : 0,
                                         Calendar::POINTS_ON_ITS_DAY);
        const Json& steps = Member(document, "steps");
        if (!steps.is_array()) {
            return fail("steps is not a list");
        }
        for (std::size_t i = 0; i < steps.size(); ++i) {
            game.steps.push_back(ReadStep(steps[i], i));
        }
        // Has to follow the reading of steps, whose count is the upper bound: with 12 steps, 12 is
        // accepted and 13 refused.
        game.undoableSteps = Int(document, "undoable", 0, static_cast<int>(game.steps.size()));
        // Absent when no completion was under way (and in documents written before it was kept).
        if (const auto left = document.find("completionLeft"); left != document.end()) {
            if (!left->is_array()) {
                return fail("completionLeft is not a list");
            }
            for (std::size_t i = 0; i < left->size(); ++i) {
                SavedStep step = ReadStep((*left)[i], i);
                // ReadStep accepts all five kinds, but only completion moves may wait here; runs
                // leave by themselves as the cards land.
                if (step.kind != SavedStep::Kind::CompletionMove) {
                    return fail("completionLeft step " + std::to_string(i + 1) + " is not an auto step");
                }
                game.completionLeft.push_back(step);
            }
        }
        game.moves = Int(document, "moves", 0);
        game.score = Int(document, "score", -StoredRange::SCORE_LIMIT, StoredRange::SCORE_LIMIT);
        const Json& time = Member(document, "time");
        // The negated comparison also refuses NaN, for which >= is false, along with negative
        // values.
        if (!time.is_number() || !(time.get<double>() >= 0) || time.get<double>() > 1e9) {
            return fail("time is not a number of seconds");
        }
        game.time = time.get<double>();
        game.deckTurns = Int(document, "deckTurns", 0);
        game.isGameStarted = Bool(document, "started");
        game.autoCompleteOffered = Bool(document, "autoCompleteOffered");
        game.hintsUsed = Bool(document, "hintsUsed");
        return game;
    } catch (const Failure& failure) {
        return fail(failure.why);
    }
}
