#pragma once

#include "DayDeal.h"
#include "RateLimiter.h"
#include "ScoreRequest.h"
#include "ScoreStore.h"

#include <functional>
#include <string>

namespace ScoreServer {

struct Reply {
    int status = 200;
    std::string body;
    // For the log: the action and the digest's head, never the identifier.
    std::string summary;
};

struct ServiceLimits {
    int requestsPerAddressPerMinute;
    int requestsPerIdPerMinute;
    // Uploads are replayed, so they have a tighter limit of their own.
    int setsPerIdPerMinute;
};

// One request of the score script: parse, check, verify, store, reply. Handlers stay thin around it.
class ScoreService {
public:
    using Today = std::function<Day()>;

    ScoreService(ScoreStore& store_, DayDeal deals_, Today today_, ServiceLimits limits);

    // `target` is the request line's path and query as received; `address` the peer.
    Reply Handle(const std::string& target, const std::string& address, RateLimiter::Clock::time_point now);

private:
    Reply Get(const ScoreRequest& request, const std::string& digest);
    Reply Set(const ScoreRequest& request, const std::string& digest);

    ScoreStore& store;
    DayDeal deals;
    Today today;
    RateLimiter perAddress;
    RateLimiter perId;
    RateLimiter setsPerId;
};

// The board as the client reads it: [{"position":1,"name":...,"app_id":digest,"score":...}, ...].
std::string BoardJson(const std::vector<BoardRow>& rows);

} // namespace ScoreServer
