/*
 * Merges the requests of one round into a single call to the source and hands its answer to each
 * waiting listener. The round's state is set before the source is called, because the source may
 * answer at once.
 */
#include "challenge/screen/TopPlayersFanOut.h"

namespace Calendar {

void TopPlayersFanOut::RequestTopPlayers(Date day, int suitCount, std::function<void(TopPlayersReply)> done) {
    if (requestedRound == round) {
        if (answered) {
            done(reply);
        } else {
            listeners.push_back(std::move(done));
        }
        return;
    }
    requestedRound = round;
    answered = false;
    reply.reset();
    listeners.clear();
    listeners.push_back(std::move(done));
    std::weak_ptr<int> token = alive;
    source.RequestTopPlayers(day, suitCount, [this, token, forRound = round](TopPlayersReply answer) {
        if (token.expired() || forRound != round) {
            return;
        }
        answered = true;
        reply = std::move(answer);
        // Moved out first, so a listener that makes a new request cannot change the list being
        // walked.
        auto waiting = std::move(listeners);
        listeners.clear();
        for (auto& listener : waiting) {
            listener(reply);
        }
    });
}

} // namespace Calendar
