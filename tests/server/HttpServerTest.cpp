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
