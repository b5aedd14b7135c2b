#pragma once

#include "challenge/rules/CalendarDate.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Calendar {

// One row of the top-players table.
struct TopPlayerRecord {
    int position = 0;
    std::string name;
    int score = 0;
    // The row of this device's player (highlighted).
    bool isOwn = false;
};

using TopPlayersReply = std::optional<std::vector<TopPlayerRecord>>;

// Where the top-players panel gets its table. `done` receives the rows, or nothing when no answer came
// (no network, an error, an unreadable reply); it may be called at once or in a later frame.
class ITopPlayersSource {
public:
    virtual ~ITopPlayersSource() = default;
    virtual void RequestTopPlayers(Date day, int suitCount, std::function<void(TopPlayersReply)> done) = 0;
};

// The source while there is no score server client: it never has an answer.
class NoTopPlayersSource : public ITopPlayersSource {
public:
    void RequestTopPlayers(Date, int, std::function<void(TopPlayersReply)> done) override { done(std::nullopt); }
};

} // namespace Calendar
