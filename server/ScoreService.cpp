/*
 * Answers score requests in two steps. Begin applies the rate limits, parses and checks the
 * target, and replies at once to refusals and to boards found in the cache; whatever is left
 * becomes a Pending for Finish, which reads the store or verifies and saves an upload. Both steps
 * share the board cache: Get fills it, Set drops what it changed, and the store's listener drops
 * what other processes changed. The cache is trusted only while the store reports every change.
 */
#include "ScoreService.h"

#include "Digest.h"
#include "ProofReplay.h"
#include "ServerLimits.h"

#include <nlohmann/json.hpp>

namespace ScoreServer {

namespace {
// A reason may quote the request, which may hold any bytes: invalid UTF-8 is replaced, not thrown over.
Reply Refuse(int status, const std::string& why, std::string summary = "refused") {
    // The body carries `why` alone; the summary joins both, as in "set 1a2b3c4d: too many
    // uploads".
    return {status, nlohmann::json{{"error", why}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
            std::move(summary) + ": " + why};
}

// Gives, for example, "set 2024-03-07/2 1a2b3c4d": action, day, suits and the digest's first eight
// characters.
std::string Summary(const char* action, const ScoreRequest& request, const std::string& digest) {
    return std::string(action) + " " + request.day.Key() + "/" + std::to_string(request.suits) + " " +
           digest.substr(0, 8);
}
} // namespace

// Positions count from 1 in the order of `rows`, so equal scores still get different positions.
// Starting from array() makes an empty board [] instead of null.
std::string BoardJson(const std::vector<BoardRow>& rows) {
    nlohmann::json board = nlohmann::json::array();
    int position = 0;
    for (const auto& row : rows) {
        board.push_back({{"position", ++position}, {"name", row.name}, {"app_id", row.idDigest}, {"score", row.score}});
    }
    return board.dump();
}

ScoreService::ScoreService(ScoreStore& store_, DayDeal deals_, Today today_, ServiceLimits limits,
                           Metrics* metrics_)
    : store(store_), deals(std::move(deals_)), today(std::move(today_)), metrics(metrics_),
      perAddress(limits.requestsPerAddressPerMinute), perId(limits.requestsPerIdPerMinute),
      setsPerId(limits.setsPerIdPerMinute) {
    // The store gets the same limit as setsPerId, which counts this process alone; a shared store
    // can count across processes.
    store.LimitUploads(limits.setsPerIdPerMinute);
    // The listener holds `this` and may run on a thread of the store, so it must not outlive the
    // service.
    store.Watch([this](const std::string& day, int suits) { boards.Changed(day, suits); });
}

// The body runs before the members are destroyed, so `boards` still exists while the listener is
// being replaced.
ScoreService::~ScoreService() {
    store.Watch({});
}

Reply ScoreService::Handle(const std::string& target, const std::string& address,
                           RateLimiter::Clock::time_point now) {
    auto begun = Begin(target, address, now);
    if (auto* reply = std::get_if<Reply>(&begun)) {
        return std::move(*reply);
    }
    return Finish(std::get<Pending>(begun));
}

std::variant<Reply, ScoreService::Pending> ScoreService::Begin(const std::string& target, const std::string& address,
                                                               RateLimiter::Clock::time_point now) {
    // Counted before anything is parsed, so malformed requests use up the address's allowance too.
    if (!perAddress.Allow(address, now)) {
        return Refuse(429, "too many requests");
    }
    if (target.size() > Limits::MAX_TARGET_BYTES) {
        return Refuse(400, "request too long");
    }
    QueryResult parsed = ParseTarget(target);
    if (!parsed.query) {
        return Refuse(400, parsed.error);
    }
    if (parsed.query->path != "/score/score.php") {
        return Refuse(404, "no such path");
    }
    RequestResult checked = CheckRequest(*parsed.query, today());
    if (!checked.request) {
        return Refuse(400, checked.error);
    }
    Pending pending{std::move(*checked.request), {}};
    const ScoreRequest& request = pending.request;
    // The limits per identifier, the store and the summaries work with this digest, not with the
    // identifier.
    pending.digest = Sha256Hex(request.appId);
    const std::string& digest = pending.digest;
    if (!perId.Allow(digest, now)) {
        return Refuse(429, "too many requests", "id " + digest.substr(0, 8));
    }
    // An upload that gets this far has counted against three limits: the address, the identifier
    // and the uploads.
    if (request.action == ScoreRequest::Action::Set && !setsPerId.Allow(digest, now)) {
        return Refuse(429, "too many uploads", "set " + digest.substr(0, 8));
    }
    // While changes may go unreported a cached board could be out of date, so the get goes on to
    // the store.
    if (request.action == ScoreRequest::Action::Get && store.ReportsEveryChange()) {
        if (const BoardCache::Body body = boards.Find(request.day.Key(), request.suits)) {
            if (metrics != nullptr) {
                metrics->CacheHit();
            }
            return Reply{200, *body, Summary("get", request, digest)};
        }
    }
    return pending;
}

// Only a StoreError turns into a reply here; other exceptions reach the caller.
Reply ScoreService::Finish(const Pending& pending) {
    try {
        return pending.request.action == ScoreRequest::Action::Get ? Get(pending.request, pending.digest)
                                                                   : Set(pending.request, pending.digest);
    } catch (const StoreError& error) {
        if (metrics != nullptr) {
            metrics->StoreError();
        }
        // Nothing was acknowledged, so the client may send it again.
        return {503, nlohmann::json{{"error", "the store is unavailable"}}.dump(),
                std::string("store failed: ") + error.what()};
    }
}

Reply ScoreService::Get(const ScoreRequest& request, const std::string& digest) {
    if (metrics != nullptr) {
        metrics->CacheMiss();
    }
    const std::string day = request.day.Key();
    // Taken before the read, so that a change arriving while the rows are read can be told from
    // one they already include. Taken afterwards, it could pass old rows off as current.
    const std::uint64_t readAt = boards.Version();
    // Also asked before the read: rows whose read began while changes could go unreported are
    // served but not kept.
    const bool complete = store.ReportsEveryChange();
    auto body = std::make_shared<const std::string>(BoardJson(store.Top(day, request.suits, Limits::BOARD_ROWS)));
    if (complete) {
        boards.Keep(day, request.suits, body, readAt);
    }
    return {200, *body, Summary("get", request, digest)};
}

// Nothing is written until every test has passed. A rename leaves early, as it has no game to
// verify.
Reply ScoreService::Set(const ScoreRequest& request, const std::string& digest) {
    const std::string summary = Summary("set", request, digest);
    if (request.IsRename()) {
        if (!store.Rename(digest, request.name)) {
            return Refuse(429, "too many uploads", summary);
        }
        // The name appears on every board the player is on, and an empty day stands for all
        // boards.
        boards.Changed("", 0);
        return {200, nlohmann::json{{"ok", true}}.dump(), summary + " rename"};
    }
    const auto deal = deals.For(request.day, request.suits);
    if (!deal) {
        return Refuse(503, "no deals for " + std::to_string(request.suits) + " suits", summary);
    }
    const ReplayResult replay = ReplayProof(*deal, request.suits, request.proof, request.scoring);
    if (!replay.outcome) {
        return Refuse(400, replay.error, summary);
    }
    const ReplayOutcome& outcome = *replay.outcome;
    if (!outcome.isWon) {
        return Refuse(400, "the proof does not win the day's deal", summary);
    }
    // At 0.05 seconds a step, 200 steps need at least 10 seconds: a time of 9 is refused, 10
    // passes.
    if (request.time < outcome.playerSteps * Limits::MIN_SECONDS_PER_STEP) {
        return Refuse(400, "the time is too short for the steps", summary);
    }
    // The score is worked out again from the replayed payments and the time, and the claimed one
    // has to match exactly.
    if (request.score != GameScore::WonScore(outcome.payments, request.time, request.scoring)) {
        return Refuse(400, "the score is not what the proof and the time give", summary);
    }
    if (!store.Submit(request.day.Key(), request.suits, digest, request.name, request.score, request.time)) {
        return Refuse(429, "too many uploads", summary);
    }
    // This follows the write: dropped earlier, the board could be read and cached again with the
    // old rows before the new score was stored.
    boards.Changed(request.day.Key(), request.suits);
    // The score returned is the one just verified, which may be lower than the best one the store
    // keeps.
    return {200, nlohmann::json{{"ok", true}, {"score", request.score}}.dump(),
            summary + " score " + std::to_string(request.score)};
}

} // namespace ScoreServer
