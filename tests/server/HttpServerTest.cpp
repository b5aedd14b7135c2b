// The HTTP layer in process, with a handler of the test's own: work that waits on a slow store never
// stalls the answers that need no store.
#include "HttpServer.h"
#include "ServerProcess.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <thread>

using namespace ScoreServer;

TEST(HttpServer, WorkWaitingOnASlowStoreStallsNoOtherConnection) {
    std::mutex lock;
    std::condition_variable opened;
    bool storeBack = false;
    Metrics metrics;
    // "/slow" waits on the store until the test lets it go; anything else is answered at once.
    HttpServer server(DefaultHttpLimits(), "", [&](const HttpRequest& request) -> HttpAnswer {
        if (request.target != "/slow") {
            return Reply{200, "fast", "fast", "text/plain"};
        }
        return [&] {
            std::unique_lock guard(lock);
            opened.wait(guard, [&] { return storeBack; });
            return Reply{200, "slow", "slow", "text/plain"};
        };
    }, metrics, 1, 2);
    const int port = server.Listen("127.0.0.1", 0);
    std::thread running([&server] { server.Run(); });

    std::vector<std::unique_ptr<Connection>> waiting;
    for (int i = 0; i < 6; ++i) {
        waiting.push_back(std::make_unique<Connection>(port));
        ASSERT_TRUE(waiting.back()->Send("GET /slow HTTP/1.1\r\nHost: x\r\n\r\n"));
    }
    for (int i = 0; i < 20; ++i) {
        const HttpReply reply = HttpGet(port, "/fast");
        ASSERT_EQ(reply.status, 200);
        ASSERT_EQ(reply.body, "fast");
    }
    {
        std::lock_guard guard(lock);
        storeBack = true;
    }
    opened.notify_all();
    for (auto& connection : waiting) {
        EXPECT_EQ(connection->Read().body, "slow");
    }
    server.Drain();
    running.join();
}

// Past the drain's deadline whatever is still open is dropped; the connections the stopped network threads
// still hold go with the server, after nothing of theirs has gone first.
TEST(HttpServer, AConnectionStillOpenAtTheDrainDeadlineIsDroppedCleanly) {
    Metrics metrics;
    HttpLimits limits = DefaultHttpLimits();
    limits.drainDeadline = std::chrono::milliseconds(100);
    auto server = std::make_unique<HttpServer>(
        limits, "", [](const HttpRequest&) -> HttpAnswer { return Reply{200, "ok", "ok", "text/plain"}; },
        metrics, 2, 1);
    const int port = server->Listen("127.0.0.1", 0);
    std::thread running([&server] { server->Run(); });
    // Half a request head on each: busy, so the drain waits for them until its deadline.
    std::vector<std::unique_ptr<Connection>> halfway;
    for (int i = 0; i < 4; ++i) {
        halfway.push_back(std::make_unique<Connection>(port));
        ASSERT_TRUE(halfway.back()->Send("GET /score/score.php HTTP/1.1\r\nHost: x\r\n"));
    }
    ASSERT_EQ(HttpGet(port, "/other").status, 200) << "all four are being read";
    server->Drain();
    running.join();
    server.reset();
    for (auto& connection : halfway) {
        EXPECT_TRUE(connection->ClosedWithin(std::chrono::seconds(2)));
    }
}
