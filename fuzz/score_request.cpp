// The score server's request path: any request target goes through parsing, checking, proof replay and
// the store, and is answered with a status and a JSON body; an accepted request holds only checked values.
#include "DayDeal.h"
#include "FuzzCheck.h"
#include "Query.h"
#include "ScoreService.h"
#include "SqliteStore.h"
#include "engine/DeckBuilder.h"
#include "engine/text/DealText.h"

#include <nlohmann/json.hpp>

using namespace ScoreServer;

namespace {
const Day TODAY{2026, 12, 25};

// Made once and kept for the whole run, as the server keeps them.
ScoreService& Service() {
    static SqliteStore* store = new SqliteStore(":memory:");
    static ScoreService* service = [] {
        WinningDeals deals;
        for (int suits : {1, 2, 4}) {
            deals.Set(suits, {SolitaireEngine::DealText::Write(SolitaireEngine::BuildDeck(suits))});
        }
        return new ScoreService(*store, DayDeal(std::move(deals)), [] { return TODAY; }, {1 << 30, 1 << 30, 1 << 30});
    }();
    return *service;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string target = "/score/score.php?" + AsText(data, size);
    const QueryResult parsed = ParseTarget(target);
    Require(parsed.query.has_value() != !parsed.error.empty(), "a target is parsed or refused with a reason");
    if (parsed.query) {
        const RequestResult checked = CheckRequest(*parsed.query, TODAY);
        Require(checked.request.has_value() != !checked.error.empty(), "a query is read or refused with a reason");
        if (checked.request) {
            Require(IsValidId(checked.request->appId), "an accepted identifier is valid");
            Require(checked.request->action == ScoreRequest::Action::Get || IsValidName(checked.request->name),
                    "an accepted name is valid");
            Require(checked.request->score >= 0 && checked.request->score <= 1'000'000, "a score in range");
        }
    }
    const Reply reply = Service().Handle(target, "127.0.0.1", RateLimiter::Clock::now());
    Require(reply.status == 200 || reply.status == 400 || reply.status == 404 || reply.status == 503,
            "a known status");
    const auto body = nlohmann::json::parse(reply.body, nullptr, false);
    Require(!body.is_discarded(), "the reply is JSON");
    Require((reply.status == 200) != body.contains("error"), "only refusals carry an error");
    return 0;
}
