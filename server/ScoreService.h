#pragma once

#include "BoardCache.h"
#include "DayDeal.h"
#include "Metrics.h"
#include "RateLimiter.h"
#include "ScoreRequest.h"
#include "ScoreStore.h"

#include <functional>
#include <string>
#include <variant>

namespace ScoreServer {

struct Reply {
    int status = 200;
    std::string body;
    // For the log: the action and the digest's head, never the identifier.
    std::string summary;
    std::string contentType = "application/json";
};

struct ServiceLimits {
    int requestsPerAddressPerMinute;
    int requestsPerIdPerMinute;
    // Uploads are replayed, so they have a tighter limit of their own.
    int setsPerIdPerMinute;
};

// One request of the score script: parse, check, verify, store, reply. It knows nothing of sockets.
// Handle does it all; Begin and Finish are its two halves, so a network layer can answer what needs no
// store (refusals, cached boards) at once and run the rest where a slow store stalls nobody.
class ScoreService {
public:
    using Today = std::function<Day()>;
    // A checked request that needs the store (and a win its replay).
    struct Pending {
        ScoreRequest request;
        std::string digest;
    };

    ScoreService(ScoreStore& store_, DayDeal deals_, Today today_, ServiceLimits limits, Metrics* metrics_ = nullptr);
    ~ScoreService();
    ScoreService(const ScoreService&) = delete;
    ScoreService& operator=(const ScoreService&) = delete;

    // `target` is the request line's path and query as received; `address` the key the per-address limit
    // counts (see AddressKey).
    Reply Handle(const std::string& target, const std::string& address, RateLimiter::Clock::time_point now);
    std::variant<Reply, Pending> Begin(const std::string& target, const std::string& address,
                                       RateLimiter::Clock::time_point now);
    Reply Finish(const Pending& pending);

private:
    Reply Get(const ScoreRequest& request, const std::string& digest);
    Reply Set(const ScoreRequest& request, const std::string& digest);

    ScoreStore& store;
    DayDeal deals;
    Today today;
    Metrics* metrics;
    RateLimiter perAddress;
    RateLimiter perId;
    RateLimiter setsPerId;
    BoardCache boards;
};

// The board as the client reads it: [{"position":1,"name":...,"app_id":digest,"score":...}, ...].
std::string BoardJson(const std::vector<BoardRow>& rows);

} // namespace ScoreServer
