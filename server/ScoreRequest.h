#pragma once

#include "ProofReplay.h"
#include "Query.h"

#include <optional>
#include <string>

namespace ScoreServer {

struct Day {
    int year = 0;
    int month = 0;
    int day = 0;

    std::string Key() const; // YYYY-MM-DD
    bool operator==(const Day&) const = default;
    auto operator<=>(const Day&) const = default;
};

// "YYYY-MM-DD" of a real calendar day, or nothing.
std::optional<Day> ParseDay(const std::string& text);
Day NextDay(Day day);

// A checked request of the score script: a board download, a rename (set with score 0 and no proof) or a
// win to verify.
struct ScoreRequest {
    enum class Action { Get, Set };
    Action action = Action::Get;
    std::string appId;
    std::string name;
    int score = 0;
    Day day;
    int suits = 1;
    int time = 0;
    std::string proof;
    Scoring scoring = Scoring::Standard;

    bool IsRename() const { return action == Action::Set && score == 0 && proof.empty(); }
};

struct RequestResult {
    std::optional<ScoreRequest> request;
    std::string error;
};

// Checks every value of the query; `today` fills a missing day. Unknown keys and actions are refused.
RequestResult CheckRequest(const Query& query, Day today);

bool IsValidName(const std::string& name);
bool IsValidId(const std::string& id);

} // namespace ScoreServer
