// A request through the whole path (parse, check, verify, store, reply), on SQLite and on PostgreSQL.
#include "Digest.h"
#include "ProofReplay.h"
#include "ScoreService.h"
#include "ServerLimits.h"
#include "ServerProcess.h"
#include "Stores.h"
#include "WonGames.h"
#include "challenge/rules/DailyDeal.h"
#include "engine/text/CalendarParser.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

using namespace ScoreServer;
using SolitaireEngine::Model::ContractCommand;

namespace {
// The service is handed this day as its today, so the results do not depend on the date the tests
// run.
const Day SERVICE_DAY{2026, 12, 25};
const std::string ALICE = "0f8fad5b-d9cb-469f-a165-70867728950e";
const std::string BOB = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
const std::string CAROL = "3b241101-e2bb-4255-8caf-4136c566a962";

// Deals and DealOf must share this length, because the calendar's pick depends on it. With two
// lengths the service would expect another deal than the one the tests win.
constexpr std::size_t LIST_SIZE = 31;
// The list entry the calendar deals on a day of this month, with this test's short list.
std::size_t DealOf(int day) {
    return Calendar::DailyDealIndex(2026, 12, day, LIST_SIZE);
}

// Gives a test its own service on a new store of the kind under test. Requests go straight into
// Handle with a caller's address and a time, so no socket is involved and the tests decide when a
// minute has passed.
class Service : public ::testing::TestWithParam<StoreKind> {
protected:
    Service()
        : store(OpenStore(NewStoreAddress(GetParam()))),
          service(*store, Deals(), [] { return SERVICE_DAY; }, {100, 30, 10}) {}

    // Only the one-suit list is filled, from the first 31 committed deals, so the wins posted
    // through this fixture have to be one-suit wins.
    static DayDeal Deals() {
        WinningDeals deals;
        std::vector<std::string> list;
        for (std::size_t i = 0; i < LIST_SIZE; ++i) {
            list.push_back(WonGames::Deal(i));
        }
        deals.Set(1, list);
        return DayDeal(std::move(deals));
    }

    Reply Send(const std::string& query, const std::string& address = "10.0.0.1") {
        return service.Handle("/score/score.php?" + query, address, now);
    }

    // Asks as Alice, so a call also uses one of her 30 requests. The status is checked with EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    nlohmann::json Board(const std::string& day = "2026-12-25", int suits = 1) {
        const Reply reply =
            Send("action=get&app_id=" + ALICE + "&day=" + day + "&suits=" + std::to_string(suits));
        EXPECT_EQ(reply.status, 200) << reply.body;
        return nlohmann::json::parse(reply.body);
    }

    // The win of list entry `deal` played as the solver's line in `seconds`, and its honest score.
    struct Win {
        std::string proof;
        int score = 0;
    };
    // Replays the solver's line for its payments, then takes off 2 points per full ten seconds,
    // stops at 0, and adds the time bonus in whole points. At 400 seconds that is 2 * 40 = 80 off
    // and 10000 / 400 = 25 on. `seconds` must be above 0, and the line must win for an outcome to
    // be there.
    static Win Honest(std::size_t deal, int seconds) {
        const std::string proof = WonGames::LineText(deal);
        const ReplayResult replay = ReplayProof(WonGames::Deal(deal), 1, proof);
        const int score = std::max(0, replay.outcome->payments - 2 * (seconds / 10)) + 10000 / seconds;
        return {proof, score};
    }

    // The score is taken from `win` as it stands, which lets a test pair a real proof with a false
    // score. The proof is escaped, but id and name go in raw and must already be fit for a query.
    Reply SendWin(const std::string& id, const std::string& name, const Win& win, int seconds,
                  const std::string& day = "2026-12-25") {
        return Send("action=set&app_id=" + id + "&name=" + name + "&score=" + std::to_string(win.score) +
                    "&day=" + day + "&suits=1&time=" + std::to_string(seconds) +
                    "&proof=" + UrlEscape(win.proof));
    }

    // Must stay declared before `service`, which is built from *store: members are constructed in
    // this order and destroyed in reverse, so the store outlives the service.
    std::unique_ptr<ScoreStore> store;
    ScoreService service;
    // Read once, then moved only by hand, so a slow run cannot slip into a new minute and gain a
    // fresh allowance.
    RateLimiter::Clock::time_point now = RateLimiter::Clock::now();
};
} // namespace

TEST_P(Service, AVerifiedWinIsOnTheDaysBoardUnderTheDigestOnly) {
    const Win win = Honest(DealOf(25), 400);
    const Reply reply = SendWin(ALICE, "Alice", win, 400);
    ASSERT_EQ(reply.status, 200) << reply.body;

    const auto board = Board();
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0]["position"], 1);
    EXPECT_EQ(board[0]["name"], "Alice");
    EXPECT_EQ(board[0]["score"], win.score);
    // The board names a player by the SHA-256 of the identifier, 32 bytes or 64 hex digits, while
    // uploads carry the identifier itself. The two searches below make sure it comes back in
    // neither the reply nor the board.
    EXPECT_EQ(board[0]["app_id"], Sha256Hex(ALICE));
    EXPECT_EQ(Sha256Hex(ALICE).size(), 64u);
    EXPECT_EQ(reply.body.find(ALICE), std::string::npos);
    EXPECT_EQ(Board().dump().find(ALICE), std::string::npos);
    EXPECT_TRUE(Board("2026-12-24").empty()) << "boards are per day";
    EXPECT_TRUE(Board("2026-12-25", 2).empty()) << "and per suit count";
}

TEST_P(Service, AWinScoredInVegasIsVerifiedByVegasRules) {
    const std::size_t deal = DealOf(25);
    const int seconds = 400;
    const ReplayResult vegas = ReplayProof(WonGames::Deal(deal), 1, WonGames::LineText(deal), Scoring::Vegas);
    ASSERT_TRUE(vegas.outcome) << vegas.error;
    // Vegas starts at -52 and has neither the time penalty nor the stop at 0 of the standard
    // score. Payments of 100, for example, would give -52 + 100 + 25 = 73.
    const Win win{WonGames::LineText(deal), -52 + vegas.outcome->payments + 10000 / seconds};
    // The scoring part is a piece of query text, so the same win can be sent under different rules
    // with nothing else changed.
    const auto query = [&](const std::string& scoring) {
        return "action=set&app_id=" + ALICE + "&name=Alice&score=" + std::to_string(win.score) +
               "&day=2026-12-25&suits=1&time=" + std::to_string(seconds) + scoring +
               "&proof=" + UrlEscape(win.proof);
    };
    EXPECT_EQ(Send(query("&scoring=standard")).status, 400) << "a Vegas score is no standard score";
    EXPECT_EQ(SendWin(ALICE, "Alice", win, seconds).status, 400) << "standard is assumed without the key";
    EXPECT_EQ(Send(query("&scoring=cumulative")).status, 400);
    // Checked before the accepted upload, while a row left by one of the three refusals would
    // still show.
    EXPECT_TRUE(Board().empty());
    const Reply accepted = Send(query("&scoring=vegas"));
    ASSERT_EQ(accepted.status, 200) << accepted.body;
    EXPECT_EQ(Board()[0]["score"], win.score);
    EXPECT_EQ(Send("action=get&app_id=" + ALICE + "&scoring=vegas").status, 400) << "scoring belongs to set";
}

TEST_P(Service, FakesAreRefusedAndStoreNothing) {
    const Win win = Honest(DealOf(25), 400);
    const auto& line = WonGames::Line(DealOf(25));
    // Without its last three steps the line is still legal play but stops short of the win.
    const std::string unfinished =
        SolitaireEngine::ConvertSolutionToString(std::vector<ContractCommand>(line.begin(), line.end() - 3));
    const Win otherDay = Honest(DealOf(24), 400); // the deal of the 24th
    // The fewest whole seconds the steps can take.
    const int floor = static_cast<int>(std::ceil(static_cast<double>(line.size()) * Limits::MIN_SECONDS_PER_STEP));
    // The floor is rounded up to whole seconds. If the steps needed 41.2 seconds, 42 would pass
    // here and 41, which Carol sends below, would be refused.
    ASSERT_EQ(SendWin(BOB, "Bob", Honest(DealOf(25), floor), floor).status, 200) << "the floor itself is allowed";
    // If both days had the same deal, the other day's proof would be a valid one for the 25th and
    // that case would test nothing.
    ASSERT_NE(DealOf(24), DealOf(25));
    // The requests are sent while this array is being filled, ahead of the checks in the loop.
    // They are split between two players so that neither passes ten uploads, even counting
    // refusals: Alice sends 8 here and 2 at the end, Carol 2 here and 6 below. One more for Alice
    // could turn an expected 400 or 200 into a 429. The cases about time carry the score that fits
    // their time, so the time alone is wrong.
    const struct {
        Reply reply;
        const char* what;
    } fakes[] = {
        {SendWin(ALICE, "Alice", {win.proof, win.score + 50}, 400), "a score the proof does not give"},
        {SendWin(ALICE, "Alice", {win.proof, win.score + 1}, 400), "a score one point too high"},
        {SendWin(ALICE, "Alice", {win.proof, win.score - 1}, 400), "a score one point too low"},
        {SendWin(CAROL, "Carol", Honest(DealOf(25), floor - 1), floor - 1), "a time below the floor per step"},
        {SendWin(CAROL, "Carol", Honest(DealOf(25), 86401), 86401), "a time past a day"},
        {SendWin(ALICE, "Alice", {win.proof, win.score}, 900), "a score for another time"},
        {SendWin(ALICE, "Alice", {unfinished, win.score}, 400), "a proof that does not win"},
        {SendWin(ALICE, "Alice", otherDay, 400), "a proof for another day's deal"},
        {SendWin(ALICE, "Alice", Honest(DealOf(25), 5), 5), "a time too short for the steps"},
        {SendWin(ALICE, "Alice", {"1:1:-110*7:-1:-1", 100}, 400), "an illegal step"},
    };
    for (const auto& fake : fakes) {
        EXPECT_EQ(fake.reply.status, 400) << fake.what << ": " << fake.reply.body;
        EXPECT_TRUE(nlohmann::json::parse(fake.reply.body).contains("error")) << fake.what;
    }
    // Spellings that std::stoi would accept in whole or in part: "007" as 7, "1e3" as 1, " 5" as
    // 5.
    for (const char* score : {"-0", "+5", "007", "5.0", "1e3", " 5"}) {
        const Reply reply = Send("action=set&app_id=" + CAROL + "&name=Carol&score=" + score +
                                 "&day=2026-12-25&suits=1&time=400&proof=" + UrlEscape(win.proof));
        EXPECT_EQ(reply.status, 400) << "score=" << score << ": " << reply.body;
    }
    EXPECT_EQ(Board().size(), 1u) << "only Bob's win at the floor";
    // The honest one still goes through afterwards, and so does the other day's on its own day.
    EXPECT_EQ(SendWin(ALICE, "Alice", win, 400).status, 200);
    // The same proof was refused above for the 25th, so its acceptance here shows that the day was
    // the reason.
    EXPECT_EQ(SendWin(ALICE, "Alice", otherDay, 400, "2026-12-24").status, 200);
}

TEST_P(Service, BadInputGetsA400AndLeavesTheStoreAlone) {
    // Gives Bob a row first, so there is something the requests below could damage. A score of 0
    // needs no day, time or proof.
    ASSERT_EQ(Send("action=set&app_id=" + BOB + "&name=Bob&score=0").status, 200);
    // Covers quotes and SQL text in the name, the identifier and the day, a name of 40 letters, a
    // score too large for 64 bits, a key given twice, an unknown action and a broken percent
    // escape.
    for (const std::string& query : {
             "action=set&app_id=" + BOB + "&name=x%27%3B%20DELETE%20FROM%20players%3B--&score=0",
             "action=set&app_id=" + BOB + "%27%20OR%20%271%27%3D%271&name=Eve&score=0",
             "action=set&app_id=" + BOB + "&name=" + std::string(40, 'E') + "&score=0",
             "action=set&app_id=" + BOB + "&name=Eve&score=999999999999999999999&proof=1%3A1%3A2",
             "action=set&app_id=" + BOB + "&name=Eve&score=0&score=5",
             "action=drop&app_id=" + BOB,
             "action=get&app_id=" + BOB + "&day=2026-12-25%27--",
             "action=get&app_id=" + BOB + "&x=%",
         }) {
        const Reply reply = Send(query);
        EXPECT_EQ(reply.status, 400) << query;
        EXPECT_TRUE(nlohmann::json::parse(reply.body).contains("error")) << query;
    }
    // A refusal quoting bytes that are no UTF-8 is still a JSON reply.
    const Reply quoted = Send("action=set&app_id=" + BOB + "&name=Eve&score=10&time=300&proof=1%3A2%A53");
    EXPECT_EQ(quoted.status, 400);
    EXPECT_TRUE(nlohmann::json::parse(quoted.body).contains("error")) << quoted.body;
    // Calls Handle directly because Send fixes the path. A wrong path is a 404, unlike the bad
    // queries above.
    EXPECT_EQ(service.Handle("/other?action=get&app_id=" + BOB, "10.0.0.1", now).status, 404);
    EXPECT_EQ(service
                  .Handle("/score/score.php?action=get&app_id=" + BOB + "&p=" + std::string(9000, 'a'),
                          "10.0.0.1", now)
                  .status,
              400);
    // Bob's row is intact after all that.
    const Win win = Honest(DealOf(25), 300);
    ASSERT_EQ(SendWin(BOB, "Bob", win, 300).status, 200);
    EXPECT_EQ(Board()[0]["name"], "Bob");
}

TEST_P(Service, ARenameChangesEveryBoardAndTheBestScoreOfTheDayStays) {
    // Both wins replay the same line, so only the time separates them: 300 seconds cost 60 and
    // earn 33, 900 seconds cost 180 and earn 11. The fast one is at least 22 points ahead.
    const Win fast = Honest(DealOf(25), 300);
    const Win slow = Honest(DealOf(25), 900);
    ASSERT_GT(fast.score, slow.score);
    ASSERT_EQ(SendWin(ALICE, "Alice", fast, 300).status, 200);
    ASSERT_EQ(SendWin(ALICE, "Alice", slow, 900).status, 200) << "a worse game is accepted";
    // A row on a second day, so that the rename further down has another board to reach.
    ASSERT_EQ(SendWin(ALICE, "Alice", Honest(DealOf(24), 600), 600, "2026-12-24").status, 200);
    ASSERT_EQ(SendWin(BOB, "Bob", slow, 900).status, 200);

    auto board = Board();
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0]["name"], "Alice");
    EXPECT_EQ(board[0]["score"], fast.score) << "the best score of the day stays";
    EXPECT_EQ(board[1]["position"], 2);

    ASSERT_EQ(Send("action=set&app_id=" + ALICE + "&name=Quill&score=0").status, 200);
    board = Board();
    EXPECT_EQ(board[0]["name"], "Quill");
    EXPECT_EQ(board[0]["score"], fast.score) << "a rename never lowers a score";
    EXPECT_EQ(Board("2026-12-24")[0]["name"], "Quill") << "the name changes on every board";
}

TEST_P(Service, RequestsPerAddressAndPerIdentifierAndUploadsAreLimited) {
    // Limits of this service, per minute: 100 requests per address, 30 requests and 10 uploads per
    // identifier.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(Send("action=set&app_id=" + ALICE + "&name=A" + std::to_string(i) + "&score=0", "10.0.0.2")
                      .status,
                  200);
    }
    // The new address has its whole allowance left, so this refusal can only come from the count
    // kept for Alice.
    const Reply tooMany = Send("action=set&app_id=" + ALICE + "&name=Late&score=0", "10.0.0.3");
    EXPECT_EQ(tooMany.status, 429) << "an eleventh upload, from another address too";
    EXPECT_TRUE(nlohmann::json::parse(tooMany.body).contains("error"));
    EXPECT_EQ(Send("action=get&app_id=" + ALICE, "10.0.0.3").status, 200)
        << "downloads have their own allowance";
    EXPECT_EQ(Send("action=set&app_id=" + BOB + "&name=Bob&score=0", "10.0.0.3").status, 200);
    EXPECT_TRUE(Board().empty()) << "renames alone put nobody on a board";

    // Bob from many addresses: his 30th request passes, the next ones do not.
    int bobRefused = 0;
    // With the rename above, Bob makes 32 requests against a limit of 30. Each download comes from
    // a new address, which keeps the address limit out of it.
    for (int i = 0; i < 31; ++i) {
        bobRefused += Send("action=get&app_id=" + BOB, "10.1.0." + std::to_string(i)).status == 429 ? 1 : 0;
    }
    EXPECT_EQ(bobRefused, 2) << "the rename and 29 downloads pass";

    // One address for many players: its 100th request passes, the next do not.
    int addressRefused = 0;
    // Each identifier is used once, so only the address limit can refuse: 102 requests, 100
    // allowed.
    for (int i = 0; i < 102; ++i) {
        const std::string id = "player-" + std::to_string(1000 + i);
        addressRefused += Send("action=get&app_id=" + id, "10.0.0.4").status == 429 ? 1 : 0;
    }
    EXPECT_EQ(addressRefused, 2);

    now += std::chrono::seconds(61);
    EXPECT_EQ(Send("action=get&app_id=" + BOB, "10.0.0.4").status, 200) << "a new minute, a new allowance";
    // PostgreSQL counts uploads itself, by the database's clock, whose minute has not passed.
    EXPECT_EQ(Send("action=set&app_id=" + ALICE + "&name=Back&score=0", "10.0.0.4").status,
              GetParam() == StoreKind::Postgres ? 429 : 200);
}

// Two services, each with its own store object on one database, stand in for two processes. The
// deal lists can be empty because renames involve no deal.
TEST(ServicePostgres, TheUploadLimitPerIdentifierHoldsAcrossProcessesSharingTheDatabase) {
    const std::string db = NewStoreAddress(StoreKind::Postgres);
    auto firstStore = OpenStore(db);
    auto secondStore = OpenStore(db);
    const auto today = [] { return SERVICE_DAY; };
    ScoreService first(*firstStore, DayDeal(WinningDeals()), today, {100, 100, 4});
    ScoreService second(*secondStore, DayDeal(WinningDeals()), today, {100, 100, 4});
    const auto now = RateLimiter::Clock::now();
    int accepted = 0;
    for (int i = 0; i < 6; ++i) {
        // Alternating gives each service three uploads, under the limit of four. Only a count
        // shared through the database can refuse the last two.
        ScoreService& service = i % 2 == 0 ? first : second;
        accepted += service.Handle("/score/score.php?action=set&app_id=" + ALICE + "&name=A" + std::to_string(i) +
                                       "&score=0",
                                   "10.0.0.1", now)
                        .status == 200;
    }
    EXPECT_EQ(accepted, 4) << "each process alone would have let six through";
    EXPECT_EQ(first.Handle("/score/score.php?action=set&app_id=" + BOB + "&name=Bob&score=0", "10.0.0.1", now).status,
              200)
        << "the limit is per identifier";
}

// Runs each TEST_P above once per store. The returned name becomes part of the test's name, so
// GoogleTest needs it unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stores, Service, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const ::testing::TestParamInfo<StoreKind>& kind) {
                             return StoreName(kind.param);
                         });

TEST(ServicePostgres, ARowPostedThroughOneProcessIsOnTheOthersCachedBoardWithinASecond) {
    const std::string db = NewStoreAddress(StoreKind::Postgres);
    auto writerStore = OpenStore(db);
    auto readerStore = OpenStore(db);
    const auto today = [] { return SERVICE_DAY; };
    // Given to the reader only, so the writer's requests do not show in the counter checked below.
    Metrics metrics;
    ScoreService writer(*writerStore, DayDeal(WinningDeals()), today, {1000, 1000, 100});
    ScoreService reader(*readerStore, DayDeal(WinningDeals()), today, {1000, 1000, 100}, &metrics);
    const auto now = RateLimiter::Clock::now();
    const auto send = [now](ScoreService& service, const std::string& query) {
        return service.Handle("/score/score.php?" + query, "10.0.0.1", now);
    };
    // The reader hears of changes only once its watcher listens.
    for (int i = 0; i < 100 && !readerStore->ReportsEveryChange(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(readerStore->ReportsEveryChange());
    const std::string get = "action=get&app_id=" + BOB + "&day=2026-12-25&suits=1";
    ASSERT_EQ(send(reader, get).body, "[]");
    ASSERT_EQ(send(reader, get).body, "[]");
    // The text searched for is the hit counter at 0, so not finding it is taken as a counted hit.
    EXPECT_EQ(metrics.Render().find("quillmoor_board_cache_total{result=\"hit\"} 0"), std::string::npos)
        << "the second read came from the cache";

    // A rename changes every board the player is on; a row of its own makes it show.
    writerStore->Submit("2026-12-25", 1, Sha256Hex(ALICE), "Alice", 500, 300);
    ASSERT_EQ(send(writer, "action=set&app_id=" + ALICE + "&name=Quill&score=0").status, 200);
    const auto start = std::chrono::steady_clock::now();
    std::string board;
    // Polls about every 5 ms for up to a second, at most some 200 reads. `now` is fixed, so they
    // fall in one minute and must stay below the reader's limit of 1000.
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) {
        board = send(reader, get).body;
        if (board.find("Quill") != std::string::npos) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_NE(board.find("Quill"), std::string::npos) << board;
}
