/*
 * Runs the HTTP client against real servers on the loopback range and checks how requests end:
 * with a reply, an error status, a refused connection, a timeout, a cancel, a redirect or a
 * refused address. LocalServer answers on a thread of its own, while the client moves on only as
 * the test thread polls it, as a frame loop would. The request object handed out by Get then holds
 * the status, text and error. Where a test has a server, it is declared before the client, so the
 * client is destroyed first.
 */
#include "platform/HttpClient.h"

#include "platform/Logger.h"

#include <atomic>
#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

using namespace Platform;

namespace {

// A small server on 127.0.0.1 with an ephemeral port, for the life of one test.
struct LocalServer {
    httplib::Server server;
    int port = 0;
    std::string address;
    // Where /moved sends its callers.
    std::string redirectTo;
    std::thread thread;

    explicit LocalServer(const std::string& address = "127.0.0.1") : address(address) {
        server.Get("/scores", [](const httplib::Request& request, httplib::Response& response) {
            // The parameter arrives decoded and is put into the JSON as it is, so test names must
            // not need escaping.
            response.set_content("{\"name\":\"" + request.get_param_value("name") + "\"}",
                                 "application/json");
        });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("oops", "text/plain");
        });
        // Reads redirectTo when a request comes, so a test can set it after construction. It
        // passes on the first parameter and so needs at least one: /moved?a=1 leads to redirectTo
        // followed by /scores?a=1.
        server.Get("/moved", [this](const httplib::Request& request, httplib::Response& response) {
            response.set_redirect(redirectTo + "/scores?" + request.params.begin()->first + "=" +
                                      request.params.begin()->second,
                                  302);
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            // Longer than the 0.3 s timeout of one test and well below the 10 s of another.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            response.set_content("late", "text/plain");
        });
        // The port is fixed before the thread starts, so Url() is right as soon as the constructor
        // returns.
        port = server.bind_to_any_port(address);
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits up to a second for the server to run, so a test's first request does not come too
        // early.
        for (int i = 0; i < 500 && !server.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~LocalServer() {
        // Ends the listening call in the thread; without that the join would wait for good.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://" + address + ":" + std::to_string(port) + path;
    }
};

// Polls as a frame loop would, at most for the given time.
void PollUntilDone(HttpClient& client, const HttpRequest& request, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    // Running out of time is not reported here; the caller learns it from IsDone().
    while (!request.IsDone() && std::chrono::steady_clock::now() < end) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

TEST(HttpClient, GetsTheReplyTextWithoutBlocking) {
    LocalServer server;
    HttpClient client;
    auto request = client.Get(server.Url("/scores?action=get&name=Ann%20B"));
    // Get returns before the reply is there; the polling below brings it in.
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(client.Pending(), 1u);
    PollUntilDone(client, *request, std::chrono::seconds(5));
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Failed()) << request->Error();
    EXPECT_EQ(request->Status(), 200);
    // The %20 in the address reached the server as a space.
    EXPECT_EQ(request->Text(), "{\"name\":\"Ann B\"}");
    EXPECT_EQ(client.Pending(), 0u);
}

TEST(HttpClient, ReportsAnHttpErrorStatusAndARefusedConnection) {
    int closedPort = 0;
    {
        LocalServer server;
        HttpClient client;
        auto request = client.Get(server.Url("/broken"));
        PollUntilDone(client, *request, std::chrono::seconds(5));
        ASSERT_TRUE(request->IsDone());
        EXPECT_TRUE(request->Failed());
        EXPECT_EQ(request->Error(), "HTTP 500");
        // A failed request still keeps the body the server sent.
        EXPECT_EQ(request->Text(), "oops");
        // The port is used again once this block has stopped its server, when nothing listens
        // there any more and the connection is refused.
        closedPort = server.port;
    }
    HttpClient client;
    auto refused = client.Get("http://127.0.0.1:" + std::to_string(closedPort) + "/scores");
    PollUntilDone(client, *refused, std::chrono::seconds(5));
    ASSERT_TRUE(refused->IsDone());
    EXPECT_TRUE(refused->Failed());
    EXPECT_FALSE(refused->Error().empty());
}

TEST(HttpClient, GivesUpAtItsTimeout) {
    LocalServer server;
    HttpClient client;
    auto request = client.Get(server.Url("/slow"), 0.3);
    PollUntilDone(client, *request, std::chrono::seconds(5));
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Failed());
    // The reply would have come after 1.5 s; the client gave up before it.
    EXPECT_THAT(request->Error(), ::testing::HasSubstr("timed out"));
    EXPECT_TRUE(request->Text().empty());
}

TEST(HttpClient, ACancelledRequestStopsAtOnceAndOthersGoOn) {
    LocalServer server;
    HttpClient client;
    // Ten seconds outlast the 1.5 s reply, so a timeout cannot be what ends this request.
    auto slow = client.Get(server.Url("/slow"), 10);
    auto other = client.Get(server.Url("/scores?name=Bo"), 10);
    // One round lets both transfers get under way before one of them is cancelled.
    client.Poll();
    client.Cancel(slow);
    // Done without another poll: the cancel itself finishes the request.
    EXPECT_TRUE(slow->IsDone());
    EXPECT_TRUE(slow->Failed());
    EXPECT_EQ(slow->Error(), "cancelled");
    EXPECT_EQ(client.Pending(), 1u) << "the cancelled transfer is gone from the client";
    PollUntilDone(client, *other, std::chrono::seconds(5));
    EXPECT_EQ(other->Text(), "{\"name\":\"Bo\"}");
    // Cancelling a finished request changes nothing.
    client.Cancel(other);
    EXPECT_FALSE(other->Failed());
}

TEST(HttpClient, ARedirectFailsTheRequestWithALogLineAndItsTargetIsNeverAsked) {
    // Another address of the loopback range: another host to the client.
    LocalServer elsewhere("127.0.0.2");
    // Atomic because the server's threads count while the test thread reads.
    std::atomic<int> visits{0};
    // Runs before the routes are looked up, so a visit to any path counts. Unhandled lets the
    // request go on to its route.
    elsewhere.server.set_pre_routing_handler([&visits](const httplib::Request&, httplib::Response&) {
        ++visits;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    LocalServer server;
    // The target carries a user name, and the log line expected below has the host straight after
    // the slashes, so that part must be left out too.
    server.redirectTo = "http://user@127.0.0.2:" + std::to_string(elsewhere.port);
    std::vector<std::string> lines;
    const int listener =
        GetLogger().AddListener([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    HttpClient client;
    auto request = client.Get(server.Url("/moved?app_id=device-secret"));
    PollUntilDone(client, *request, std::chrono::seconds(5));
    // The listener refers to the local list of lines and must be gone before that list is.
    GetLogger().RemoveListener(listener);
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Failed());
    EXPECT_EQ(request->Status(), 302);
    EXPECT_THAT(request->Error(), ::testing::HasSubstr("redirect"));
    EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr("redirect to http://127.0.0.2:")));
    for (const auto& line : lines) {
        EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("device-secret"))) << "the query is not logged";
    }
    // Given the time a followed redirect would have taken, the other address saw nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(visits.load(), 0);
    // Asked straight, the other address answers and counts the visit.
    auto direct = client.Get(elsewhere.Url("/scores?name=x"));
    PollUntilDone(client, *direct, std::chrono::seconds(5));
    EXPECT_FALSE(direct->Failed()) << direct->Error();
    // Shows that the counter works, so the zero above means no visit.
    EXPECT_EQ(visits.load(), 1);
}

TEST(HttpClient, RefusesAnythingButHttpAndHttps) {
    HttpClient client;
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "gopher://x"}) {
        auto request = client.Get(url);
        // Checked without a poll: the refusal is made in Get itself, and nothing is left pending.
        EXPECT_TRUE(request->IsDone()) << url;
        EXPECT_TRUE(request->Failed()) << url;
    }
    EXPECT_EQ(client.Pending(), 0u);
}
