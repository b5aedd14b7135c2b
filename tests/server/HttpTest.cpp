// The HTTP layer as a hostile client meets it: every limit enforced while reading, slow and idle
// connections that stall nobody, pipelining, the drain on SIGTERM, log lines that stay one line.
#include "ServerProcess.h"
#include "Stores.h"

#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {
// Defined before BOARD_TARGET because strings at namespace scope are built in the order they
// stand. The same day goes to the server as --today, so the board the tests ask for is that of the
// server's own day.
const std::string HTTP_DAY = "2026-12-25";
const std::string BOARD_TARGET = "/score/score.php?action=get&app_id=3f2504e0-4f89-11d3-9a0c-0305e82c3301&day=" + HTTP_DAY;

// Each line in `headers` has to bring its own "\r\n"; the last "\r\n" added here is the empty line
// that ends the head. With no extra headers the head is the request line and Host alone.
std::string Request(const std::string& target, const std::string& headers = "") {
    return "GET " + target + " HTTP/1.1\r\nHost: x\r\n" + headers + "\r\n";
}

class Http : public ::testing::Test {
protected:
    // The default argument gives TEST_F the constructor without parameters it needs, while a
    // derived fixture can still pass more options. Arguments is static because it runs before the
    // server member exists.
    explicit Http(std::vector<std::string> extra = {}) : server(Arguments(std::move(extra))) {}

    static std::vector<std::string> Arguments(std::vector<std::string> extra) {
        // gtest builds the fixture anew for each test, so a test has a server process of its own,
        // and the exact counts read from /metrics belong to that test alone.
        std::vector<std::string> all = {"--db", NewStoreAddress(StoreKind::Sqlite), "--today", HTTP_DAY};
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }

    std::string Metrics() { return HttpGet(server.Port(), "/metrics").body; }

    ServerProcess server;
};
} // namespace

TEST_F(Http, PipelinedRequestsAreAnsweredInOrderOnOneConnection) {
    Connection connection(server.Port());
    // All four requests leave in one write and the replies are told apart by status: 404, 200,
    // 400, 200. The 400 in third place also shows that a refused query does not end the
    // connection, since the fourth request is still answered.
    ASSERT_TRUE(connection.Send(Request("/nowhere") + Request(BOARD_TARGET) +
                                Request("/score/score.php?action=drop&app_id=3f2504e0-4f89") +
                                Request("/healthz", "Connection: close\r\n")));
    EXPECT_EQ(connection.Read().status, 404);
    const HttpReply board = connection.Read();
    EXPECT_EQ(board.status, 200);
    EXPECT_EQ(board.body, "[]");
    EXPECT_EQ(connection.Read().status, 400);
    const HttpReply health = connection.Read();
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body, "ok\n");
    EXPECT_TRUE(connection.ClosedWithin(2s)) << "Connection: close is honoured";
}

TEST_F(Http, OversizedRequestsAreRefusedAsTheyAreRead) {
    std::string chunks;
    for (int i = 0; i < 8; ++i) {
        // Chunk sizes are hexadecimal: "100" announces 256 bytes. Eight chunks make a body of 2048
        // bytes, twice the limit, though no single chunk reaches it.
        chunks += "100\r\n" + std::string(256, 'x') + "\r\n";
    }
    const struct {
        std::string request;
        int status;
        const char* what;
    } cases[] = {
        {Request("/score/score.php?p=" + std::string(9000, 'x')), 414, "a request line past 8 KiB"},
        {Request("/healthz", "X-Pad: " + std::string(9000, 'x') + "\r\n"), 431, "a head past 8 KiB"},
        {Request("/healthz", "Content-Length: 2000\r\n") + std::string(2000, 'x'), 413, "a body past 1 KiB"},
        {Request("/healthz", "Transfer-Encoding: chunked\r\n") + chunks + "0\r\n\r\n", 413,
         "a chunked body past 1 KiB"},
        {"GET /healthz HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nxy", 400,
         "a malformed head"},
    };
    for (const auto& c : cases) {
        Connection connection(server.Port());
        // What Send returns is left alone: the server may answer and close while the rest of the
        // request is still being written. The status read next is what counts.
        connection.Send(c.request);
        EXPECT_EQ(connection.Read().status, c.status) << c.what;
        EXPECT_TRUE(connection.ClosedWithin(3s)) << c.what;
    }
    EXPECT_EQ(HttpGet(server.Port(), "/healthz").status, 200);
}

TEST_F(Http, AHugeRequestIsCutOffLongBeforeItIsSentAndTheMemoryStaysFlat) {
    const long before = server.ResidentKiB();
    const std::string megabyte(1 << 20, 'x');
    // The size line is hexadecimal here too: 0x100000 is 1,048,576, the length of `megabyte`, so
    // the stream stays well formed however often the chunk is repeated.
    std::string chunk = "100000\r\n" + megabyte + "\r\n";
    const struct {
        std::string start;
        // A reference, so the table holds no further copies of the megabyte; `megabyte` and
        // `chunk` must outlive it.
        const std::string& repeat;
        const char* what;
    } streams[] = {
        {"GET /", megabyte, "request line"},
        {"GET /healthz HTTP/1.1\r\nHost: x\r\nX-Pad: ", megabyte, "header block"},
        {Request("/healthz", "Transfer-Encoding: chunked\r\n"), chunk, "chunked body"},
    };
    for (const auto& stream : streams) {
        Connection connection(server.Port());
        ASSERT_TRUE(connection.Send(stream.start));
        int sent = 0;
        // The loop ends when a Send fails because the server has closed, or at 256 MiB. Some
        // writes succeed after the server has stopped reading, as socket buffers take them in,
        // hence a bound of 64 and not of one or two.
        while (sent < 256 && connection.Send(stream.repeat)) {
            ++sent;
        }
        EXPECT_LT(sent, 64) << stream.what << ": megabytes the server took before it closed";
    }
    const long grown = server.ResidentKiB() - before;
    EXPECT_LT(grown, 16 * 1024) << "KiB";
    const std::string metrics = Metrics();
    // Only a count of zero is ruled out, so the test does not depend on how the refusals are
    // divided among reasons.
    EXPECT_EQ(metrics.find("quillmoor_refusals_total{reason=\"head_too_large\"} 0"), std::string::npos) << metrics;
}

TEST_F(Http, SlowAndIdleConnectionsOfOneAddressStallNobodyAndLastNoLongerThanTheirDeadlines) {
    // One address holds its 32 connections: half drip a byte at a time, half send nothing.
    std::vector<std::unique_ptr<Connection>> slow;
    std::vector<std::unique_ptr<Connection>> idle;
    for (int i = 0; i < 16; ++i) {
        slow.push_back(std::make_unique<Connection>(server.Port(), "127.0.0.2"));
        ASSERT_TRUE(slow.back()->Send("G"));
        idle.push_back(std::make_unique<Connection>(server.Port(), "127.0.0.2"));
    }
    // It sends nothing: the refusal has to come on connecting, before any request is read.
    Connection oneTooMany(server.Port(), "127.0.0.2");
    EXPECT_EQ(oneTooMany.Read(3s).status, 429) << "the 33rd connection of an address is turned away";

    // Everybody else is served meanwhile, on new and on kept-alive connections.
    Connection kept(server.Port(), "127.0.0.3");
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(kept.Send(Request(BOARD_TARGET)));
        ASSERT_EQ(kept.Read(3s).status, 200);
        ASSERT_EQ(HttpGet(server.Port(), BOARD_TARGET).status, 200);
    }

    // Dripping does not buy time: the request's deadline runs from its first byte. Idle ones go too.
    const std::string drip = "ET /score/score.php?action=get&app_id=3f2504e0-4f89-11d3-9a0c-0305e82c3301";
    // One flag per connection: indexes 0 to 15 are the slow ones, 16 to 31 the idle ones.
    std::vector<bool> closed(slow.size() + idle.size(), false);
    const auto start = std::chrono::steady_clock::now();
    std::size_t step = 0;
    while (std::count(closed.begin(), closed.end(), true) < static_cast<long>(closed.size()) &&
           std::chrono::steady_clock::now() - start < 9s) {
        for (std::size_t i = 0; i < slow.size(); ++i) {
            if (!closed[i]) {
                // The connection may have closed since the last round, so a failed Send is no
                // error here; ClosedWithin decides. The offset wraps round, so the drip never runs
                // out of bytes.
                slow[i]->Send(std::string_view(drip).substr(step % drip.size(), 1));
                closed[i] = slow[i]->ClosedWithin(1ms);
            }
        }
        for (std::size_t i = 0; i < idle.size(); ++i) {
            // Once set, a flag stays set, and the closed connection is not asked again.
            closed[slow.size() + i] = closed[slow.size() + i] || idle[i]->ClosedWithin(1ms);
        }
        ++step;
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_EQ(std::count(closed.begin(), closed.end(), true), static_cast<long>(closed.size()))
        << "every slow and idle connection was closed within 9 s";
    // Each round sleeps 200 ms, so 15 rounds mean the connections lasted at least 3 s and were not
    // simply dropped at the start.
    EXPECT_GE(step, 15u) << "they held for a while before";
    const std::string metrics = Metrics();
    // Just the 16 connections that had begun a request count as head timeouts; the 16 idle ones
    // close without being counted there. The single refusal per address is `oneTooMany`.
    EXPECT_NE(metrics.find("quillmoor_refusals_total{reason=\"head_timeout\"} 16"), std::string::npos) << metrics;
    EXPECT_NE(metrics.find("quillmoor_refusals_total{reason=\"connections_per_address\"} 1"), std::string::npos);
}

TEST_F(Http, SigtermFinishesTheRequestUnderWayClosesIdleConnectionsAndRefusesNewOnes) {
    Connection idle(server.Port());
    Connection busy(server.Port());
    // The empty line that ends the head is held back, which keeps this request unfinished across
    // the signal. The /healthz round trip after it gives the server time to take in what was sent.
    ASSERT_TRUE(busy.Send("GET " + BOARD_TARGET + " HTTP/1.1\r\nHost: x\r\n"));
    ASSERT_EQ(HttpGet(server.Port(), "/healthz").status, 200);
    server.Signal(SIGTERM);
    EXPECT_TRUE(idle.ClosedWithin(3s)) << "an idle connection is closed at once";
    // The acceptor closes on the server's own thread, which a loaded machine may run a little late.
    bool refused = false;
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!refused && std::chrono::steady_clock::now() < until) {
        // A status of 0 stands for no reply at all, which is what a refused connection gives.
        refused = HttpGet(server.Port(), "/healthz").status == 0;
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(refused) << "new connections are refused";
    // Sent only once new connections are refused, so the answer shows that the drain still waits
    // for a request begun before it. The reply says "Connection: close" although the client did
    // not ask for it.
    ASSERT_TRUE(busy.Send("\r\n"));
    const HttpReply reply = busy.Read();
    EXPECT_EQ(reply.status, 200) << "the request under way is answered";
    EXPECT_NE(reply.head.find("Connection: close"), std::string::npos) << reply.head;
    EXPECT_EQ(server.Stop(0), 0);
}

TEST_F(Http, LogLinesEscapeControlsAndInvalidUtf8) {
    Connection connection(server.Port());
    // The bytes e2 80 ae are U+202E, valid UTF-8 that reverses the text direction, while ff can
    // never occur in UTF-8. The literal is split before "b" because a hex escape would otherwise
    // take that letter as another digit.
    ASSERT_TRUE(connection.Send(Request("/a\xff\xe2\x80\xae" "b?x=1", "Connection: close\r\n")));
    EXPECT_EQ(connection.Read().status, 400);
    ASSERT_EQ(server.Stop(SIGTERM), 0);
    const std::string log = server.Log();
    // The invalid byte is written as a byte and the valid character as a code point. The query
    // "?x=1" is left out of the line.
    EXPECT_NE(log.find("GET /a\\xff\\u{202e}b 400"), std::string::npos) << log;
    EXPECT_EQ(log.find('\xff'), std::string::npos);
    EXPECT_EQ(log.find("\xe2\x80\xae"), std::string::npos);
}

namespace {
class HttpFew : public Http {
protected:
    HttpFew() : Http({"--connections", "3"}) {}
};
} // namespace

TEST_F(HttpFew, PastTheTotalOfConnectionsANewOneIsTurnedAwayAtOnce) {
    // Each connection has an address of its own, so the limit per address plays no part and the
    // refusal is 503, not 429. The answer on the third shows that all three places are taken
    // before the fourth arrives.
    Connection first(server.Port(), "127.0.0.2");
    Connection second(server.Port(), "127.0.0.3");
    Connection third(server.Port(), "127.0.0.4");
    ASSERT_TRUE(third.Send(Request("/healthz")));
    ASSERT_EQ(third.Read().status, 200) << "three are served";
    Connection fourth(server.Port(), "127.0.0.5");
    EXPECT_EQ(fourth.Read(3s).status, 503);
    EXPECT_TRUE(fourth.ClosedWithin(3s));
}
