// The game's score client: what it sends, what it reads, and that a slow or absent server never holds it.
#include "challenge/client/ServerGameAPI.h"
#include "platform/HttpClient.h"
#include "platform/Logger.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Server;

namespace {
// Sent as it stands in the app_id parameter: hex digits and hyphens need no URL encoding, so the
// expected targets below can contain it unchanged.
const std::string ID = "0f8fad5b-d9cb-469f-a165-70867728950e";

// A stand-in score server on a free port, answering what the test tells it to.
class FakeServer {
public:
    FakeServer() {
        http.Get("/score/score.php", [this](const httplib::Request& request, httplib::Response& response) {
            // Noted before the pause, so the target is recorded even when the client gives up
            // before the answer is built.
            lastTarget = request.target;
            if (slow) {
                // Longer than an impatient client waits.
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
            }
            // Status and body are read after the pause, so the reply carries what they hold at
            // that moment.
            response.status = status;
            response.set_content(body, "application/json");
        });
        // Binding happens here, on the constructing thread, so port is known and Base() is valid
        // by the time the constructor returns. Only the listening, which blocks until stop(), goes
        // to the other thread.
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        // A stop before the listening began would leave the thread listening for ever.
        for (int i = 0; i < 500 && !http.is_running(); ++i) {
            // The wait is bounded: 500 rounds of 2 ms, about a second, and then the constructor
            // goes on whether or not the server is running.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~FakeServer() {
        // The stop must come before the join: it makes listen_after_bind() return, and without
        // that the join would wait for ever. The join itself is needed because destroying a
        // joinable std::thread terminates the program.
        http.stop();
        thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

    httplib::Server http;
    std::thread thread;
    int port = 0;
    // Atomic because the test's thread sets it while the server's thread may be reading it.
    std::atomic<bool> slow = false;
    int status = 200;
    std::string body = "[]";
    std::string lastTarget;
};

// Runs frames of `dt` until `done` or the frame budget is spent; answers the frames run.
template <class Done> int Frames(Platform::HttpClient& http, ServerGameAPI& api, Done done, float dt = 0.016f,
                                 int budget = 2000) {
    // Each round takes at least 1 ms of real time whatever `dt` claims, so the default budget of
    // 2000 frames lasts two seconds or more. Running out of it is not an error here; callers must
    // check for themselves that the awaited answer came.
    int frames = 0;
    while (frames < budget && !done()) {
        // Poll moves the transfers on first, so the Update of the same frame can already see what
        // arrived.
        http.Poll();
        api.Update(dt);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
}
} // namespace

TEST(ParseScore, ReadsAnArrayOfRecordsAndNothingElse) {
    const auto board = ServerGameAPI::ParseScore(
        R"([{"position":1,"name":"Ann","app_id":"ab12","score":1500},{"position":2,"name":"Bo","app_id":"cd","score":7}])");
    ASSERT_TRUE(board);
    ASSERT_EQ(board->scores.size(), 2u);
    EXPECT_EQ(board->scores[0].name, "Ann");
    EXPECT_EQ(board->scores[0].app_id, "ab12");
    EXPECT_EQ(board->scores[1].position, 2);
    EXPECT_EQ(board->scores[1].score, 7);
    const auto empty = ServerGameAPI::ParseScore("[]");
    ASSERT_TRUE(empty) << "an empty board is a board";
    EXPECT_TRUE(empty->scores.empty());

    // Each reply breaks one rule: the top level must be an array, its elements objects, each field
    // present and of its own type. 1e3 is refused although it equals 1000, because it is not
    // written as an integer, and 99999999999 does not fit 32 bits. Text after a valid array, or an
    // array cut short, spoils the whole reply.
    for (const char* reply : {"", "null", "{}", R"({"scores":[]})", "[1]", R"([{"position":1}])",
                              R"([{"position":"1","name":"A","app_id":"x","score":1}])",
                              R"([{"position":1,"name":5,"app_id":"x","score":1}])",
                              R"([{"position":1,"name":"A","app_id":"x","score":1e3}])",
                              R"([{"position":1,"name":"A","app_id":"x","score":99999999999}])",
                              R"([], "x": 1)", "<html>502 Bad Gateway</html>", "[{"}) {
        EXPECT_FALSE(ServerGameAPI::ParseScore(reply)) << reply;
    }
}

// A number out of range is not shown wrapped or cut: the reply is refused, and the log says why.
TEST(ParseScore, AReplyWithAPositionOrScoreOutOfRangeIsRefusedWithALogLine) {
    // The first record is valid in every case, so a refusal shows that one bad record discards the
    // whole board, not just its own row.
    const auto reply = [](const std::string& position, const std::string& score) {
        return R"([{"position":1,"name":"Ann","app_id":"a","score":10},{"position":)" + position +
               R"(,"name":"Bo","app_id":"b","score":)" + score + "}]";
    };
    struct Case {
        std::string position, score;
        bool shown;
    };
    // Scores from 0 to 1000000 inclusive pass, and position 0 does not. The huge values are those
    // a careless cast would disguise: 18446744073709551615 turns into -1 as a signed 64-bit
    // number, and the low 32 bits of -9223372036854775808 are all zero, which would pass as a
    // score of 0.
    const Case cases[] = {
        {"2", "0", true},
        {"2", "1000000", true},
        {"2", "1000001", false},
        {"2", "-1", false},
        {"2", "18446744073709551615", false},
        {"2", "9223372036854775807", false},
        {"2", "-9223372036854775808", false},
        {"0", "5", false},
        {"18446744073709551615", "5", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        const int listener = Platform::GetLogger().AddListener(
            [&lines](Platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
        const auto board = ServerGameAPI::ParseScore(reply(c.position, c.score));
        // The listener holds a reference to this round's `lines`, so it is removed before the
        // vector goes out of scope, and ahead of the ASSERT below, which may leave the test early.
        Platform::GetLogger().RemoveListener(listener);
        EXPECT_EQ(board.has_value(), c.shown) << c.position << ", " << c.score;
        if (c.shown) {
            ASSERT_TRUE(board);
            EXPECT_EQ(std::to_string(board->scores[1].score), c.score);
        } else {
            // Exactly one line: a refusal must be neither silent nor reported twice.
            EXPECT_EQ(lines.size(), 1u) << c.position << ", " << c.score;
        }
    }
}

TEST(ServerGameAPI, NothingIsSentBeforeInit) {
    Platform::HttpClient http;
    ServerGameAPI api(http, "http://127.0.0.1:1");
    // Constructing the object is enough to make it the instance; sending waits for Init.
    EXPECT_EQ(ServerGameAPI::Instance(), &api);
    EXPECT_EQ(api.Name(), "ServerSystem");
    EXPECT_FALSE(api.Set("Ann", 0, [](bool) {}));
    EXPECT_FALSE(api.Get([](std::optional<ServerMainData>) {}));
    EXPECT_EQ(api.PendingCount(), 0u);
}

TEST(ServerGameAPI, UploadsEncodedValuesAndReadsTheBoard) {
    FakeServer server;
    server.body = R"([{"position":1,"name":"Ann","app_id":")" + Sha256Hex(ID) + R"(","score":1500}])";
    Platform::HttpClient http;
    // The trailing slash must not double up: the targets expected below begin with a single one.
    ServerGameAPI api(http, server.Base() + "/");
    api.Init(ID);
    std::optional<bool> saved;
    // Left unencoded, this name would end at the & and add a second score parameter to the query.
    // Encoded, it travels as Ann%26score%3D9 and stays one value.
    ASSERT_TRUE(api.Set("Ann&score=9", 1500, [&](bool ok) { saved = ok; },
                        ChallengeProof{{"2026-12-25", 2}, 321, "1:2:3*3:-1:-1*7:-1:-1"}));
    Frames(http, api, [&] { return saved.has_value(); });
    ASSERT_TRUE(saved);
    EXPECT_TRUE(*saved);
    EXPECT_EQ(server.lastTarget, "/score/score.php?action=set&app_id=" + ID +
                                     "&name=Ann%26score%3D9&score=1500&day=2026-12-25&suits=2&time=321"
                                     "&scoring=standard&proof=1%3A2%3A3%2A3%3A-1%3A-1%2A7%3A-1%3A-1");
    // Without this reset the next Frames would see the old answer and return after zero frames.
    saved.reset();
    // The last field switches scoring from standard to vegas. The ~ in the proof is an unreserved
    // URL character, so it is expected unencoded.
    ChallengeProof vegas{{"2026-12-25", 2}, 321, "C~", true};
    api.Set("Ann", 500, [&](bool ok) { saved = ok; }, vegas);
    Frames(http, api, [&] { return saved.has_value(); });
    EXPECT_NE(server.lastTarget.find("&scoring=vegas&proof=C~"), std::string::npos) << server.lastTarget;

    // The outer optional tells whether the callback ran, the inner one whether it was given a
    // board, so "no answer yet" and "answered with nothing" stay apart.
    std::optional<std::optional<ServerMainData>> board;
    ASSERT_TRUE(api.Get([&](std::optional<ServerMainData> reply) { board = std::move(reply); },
                        Board{"2026-12-25", 2}));
    Frames(http, api, [&] { return board.has_value(); });
    ASSERT_TRUE(board && *board);
    ASSERT_EQ((*board)->scores.size(), 1u);
    EXPECT_EQ((*board)->scores[0].app_id, api.OwnRecordId()) << "the own row is found by the digest";
    EXPECT_NE(api.OwnRecordId(), ID);
    EXPECT_EQ(server.lastTarget, "/score/score.php?action=get&app_id=" + ID + "&day=2026-12-25&suits=2");
}

TEST(ServerGameAPI, ErrorsGarbageSilenceAndNoServerAllGiveNothing) {
    FakeServer server;
    Platform::HttpClient http;
    ServerGameAPI api(http, server.Base());
    api.Init(ID);

    server.status = 400;
    server.body = R"({"error":"the score is not what the proof and the time give"})";
    std::optional<bool> saved;
    api.Set("Ann", 10, [&](bool ok) { saved = ok; });
    Frames(http, api, [&] { return saved.has_value(); });
    ASSERT_TRUE(saved);
    EXPECT_FALSE(*saved) << "a refused score is not reported as stored";

    server.status = 200;
    server.body = "not json";
    std::optional<std::optional<ServerMainData>> board;
    api.Get([&](std::optional<ServerMainData> reply) { board = std::move(reply); });
    Frames(http, api, [&] { return board.has_value(); });
    ASSERT_TRUE(board);
    EXPECT_FALSE(*board);

    // The server still thinks when the client's time is up: the request is cut off (an answer would be an
    // empty board), by the clock however long the frames say they were.
    server.slow = true;
    // This body would parse as a valid empty board, so an empty result can only mean that the
    // reply was not used.
    server.body = "[]";
    board.reset();
    ServerGameAPI impatient(http, server.Base(), 0.2);
    impatient.Init(ID);
    impatient.Get([&](std::optional<ServerMainData> reply) { board = std::move(reply); });
    const auto asked = std::chrono::steady_clock::now();
    // Every frame claims a full second, five times the 0.2 s limit. A timeout that added up frame
    // times would fire on the first frame; the check below wants 200 ms of real time.
    Frames(http, impatient, [&] { return board.has_value(); }, 1.0f);
    ASSERT_TRUE(board);
    EXPECT_FALSE(*board);
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(200)) << "not before its time";
    EXPECT_EQ(http.Pending(), 0u) << "and the transfer is stopped with it";

    ServerGameAPI offline(http, "");
    offline.Init(ID);
    std::optional<bool> none;
    offline.Set("Ann", 0, [&](bool ok) { none = ok; });
    // One Update without any Poll is enough for the failure to arrive.
    offline.Update(0.016f);
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);
}

TEST(ServerGameAPI, ACallbackWhoseOwnerIsGoneIsDropped) {
    FakeServer server;
    Platform::HttpClient http;
    ServerGameAPI api(http, server.Base());
    api.Init(ID);
    server.slow = true;
    bool called = false;
    // Stands for the panel that asked. Resetting this pointer must end the owner's life, so the
    // request may watch it but not keep it alive.
    auto window = std::make_shared<int>(0);
    api.Get([&](std::optional<ServerMainData>) { called = true; }, std::nullopt, window);
    // Gets the transfer going while the server is still slow, so there is a running request to
    // stop.
    http.Poll();
    window.reset();
    api.Update(0.016f);
    EXPECT_EQ(api.PendingCount(), 0u);
    EXPECT_EQ(http.Pending(), 0u) << "the request whose panel is gone is stopped at once";
    EXPECT_FALSE(called);
}

TEST(ServerGameAPI, ARecordTooLongForTheServerIsNotSentAndFailsQuietly) {
    FakeServer server;
    Platform::HttpClient http;
    ServerGameAPI api(http, server.Base());
    api.Init(ID);
    // Uploads a proof of exactly proofBytes bytes, which must be at least 1. Its letters need no
    // encoding, so each adds one byte to the request line. The result is empty if no answer came
    // within the frame budget.
    const auto upload = [&](std::size_t proofBytes) {
        std::optional<bool> saved;
        server.lastTarget.clear();
        api.Set("Ann", 900, [&](bool ok) { saved = ok; },
                ChallengeProof{{"2026-12-25", 1}, 600, "C" + std::string(proofBytes - 1, 'A')});
        Frames(http, api, [&] { return saved.has_value(); });
        return saved;
    };
    // What fits the request line goes; a byte more is never sent.
    const std::size_t rest = std::string("GET /score/score.php?action=set&app_id=" + ID +
                                         "&name=Ann&score=900&day=2026-12-25&suits=1&time=600"
                                         "&scoring=standard&proof= HTTP/1.1\r\n")
                                 .size();
    const auto fits = upload(ServerGameAPI::maxRequestLine - rest);
    ASSERT_TRUE(fits);
    EXPECT_TRUE(*fits);
    EXPECT_FALSE(server.lastTarget.empty());
    const auto tooLong = upload(ServerGameAPI::maxRequestLine - rest + 1);
    ASSERT_TRUE(tooLong);
    // The refusal still reaches the callback, so a caller waiting for its answer is not left
    // hanging.
    EXPECT_FALSE(*tooLong);
    EXPECT_TRUE(server.lastTarget.empty()) << "nothing reached the server";
    EXPECT_EQ(api.PendingCount(), 0u);
}
