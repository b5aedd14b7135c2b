#pragma once

#include "challenge/screen/ITopPlayersSource.h"

#include <memory>
#include <vector>

namespace Calendar {

// Lets the top-players panels of all layouts share one request per round: the first panel to ask starts
// it, the others get the same answer. An answer that belongs to an earlier round is dropped.
class TopPlayersFanOut : public ITopPlayersSource {
public:
    explicit TopPlayersFanOut(ITopPlayersSource& source) : source(source) {}

    // The next requests belong together.
    void NewRound() { ++round; }
    void RequestTopPlayers(Date day, int suitCount, std::function<void(TopPlayersReply)> done) override;

private:
    ITopPlayersSource& source;
    int round = 0;
    int requestedRound = -1;
    bool answered = false;
    TopPlayersReply reply;
    std::vector<std::function<void(TopPlayersReply)>> listeners;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

} // namespace Calendar
