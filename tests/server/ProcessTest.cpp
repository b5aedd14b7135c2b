// quillmoor-scores as a process: start, stop, what survives a kill, several processes on one database.
#include "ServerProcess.h"
#include "Stores.h"
#include "WonGames.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {
const std::string DAY = "2026-12-25";
const std::string DEVICE_ID = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";

std::string WinQuery(const std::string& id, const std::string& name, int seconds) {
    return WonGames::WinTarget(id, name, seconds);
}

nlohmann::json Board(int port) {
    const HttpReply reply =
        HttpGet(port, "/score/score.php?action=get&app_id=" + DEVICE_ID + "&day=" + DAY + "&suits=1");
    EXPECT_EQ(reply.status, 200) << reply.body;
    // A failed request gives an empty array instead of a parse of its error text, so the caller's
    // size check fails and the test ends there. EXPECT is used above because gtest's ASSERT macros
    // work only in functions returning void.
    return reply.status == 200 ? nlohmann::json::parse(reply.body) : nlohmann::json::array();
}

std::vector<std::string> Arguments(const std::string& db) {
    return {"--db", db, "--today", DAY};
}

// The parameter is the kind of store: each TEST_P below runs once on SQLite and once on
// PostgreSQL.
class Process : public ::testing::TestWithParam<StoreKind> {};
} // namespace

TEST(ProcessCommandLine, HelpAndBadArguments) {
    const std::string path = QUILLMOOR_SCORES_PATH;
    EXPECT_EQ(std::system((path + " --help > /dev/null").c_str()), 0);
    // In turn: no arguments, a port above 65535, an option without its value, an unknown option, a
    // month 13 and a limit of zero. Each must end the process before it serves, as std::system
    // waits for it to exit.
    for (const char* arguments : {"", "--port 99999 --db x.db", "--port 1 --db",
                                  "--port 1 --db x.db --fast 1", "--port 1 --db x.db --today 2026-13-01",
                                  "--port 1 --db x.db --connections 0"}) {
        const int status = std::system((path + " " + arguments + " > /dev/null 2>&1").c_str());
        // std::system returns a wait status, not the exit code, so it has to be unpacked before it
        // is compared with 2.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << arguments;
    }
}

TEST_P(Process, AnAcknowledgedWinSurvivesKillNineAndSigtermStopsCleanly) {
    const std::string db = NewStoreAddress(GetParam());
    {
        ServerProcess server(Arguments(db));
        const HttpReply reply = HttpGet(server.Port(), WinQuery(DEVICE_ID, "Kim", 500));
        ASSERT_EQ(reply.status, 200) << reply.body << server.Log();
        // SIGKILL cannot be caught, so the server has no chance to write anything on its way out:
        // a win found later was stored before its 200 was sent. Stop reports the signal as a shell
        // does, 128 + 9 = 137.
        EXPECT_EQ(server.Stop(SIGKILL), 128 + SIGKILL);
    }
    // Started after the block has ended the first process, on the same database address, so the
    // board can only come from the store.
    ServerProcess again(Arguments(db));
    const auto board = Board(again.Port());
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0]["name"], "Kim");
    EXPECT_EQ(again.Stop(SIGTERM), 0);
    const std::string log = again.Log();
    EXPECT_NE(log.find("stopping on SIGTERM"), std::string::npos) << log;
    EXPECT_NE(log.find("/score/score.php 200"), std::string::npos) << "a line per request: " << log;
    // The identifier was in the query of both requests, the win and the board, so its absence
    // covers writing and reading.
    EXPECT_EQ(log.find(DEVICE_ID), std::string::npos) << "no identifier in clear in the log";
}

TEST_P(Process, RefusalsAreShortJsonAndOnlyGetIsServed) {
    ServerProcess server(Arguments(NewStoreAddress(GetParam())));
    const HttpReply bad =
        HttpGet(server.Port(), "/score/score.php?action=set&app_id=" + DEVICE_ID + "&name=a%27b&score=0");
    EXPECT_EQ(bad.status, 400);
    EXPECT_TRUE(nlohmann::json::parse(bad.body).contains("error"));
    // The 9000 characters of `p` take the request line past 8 KiB, so it is refused for its length
    // although the action and the identifier are in order.
    EXPECT_EQ(HttpGet(server.Port(),
                      "/score/score.php?action=get&app_id=" + DEVICE_ID + "&p=" + std::string(9000, 'x'))
                  .status,
              414);
    Connection post(server.Port());
    // Content-Length matches the 10 bytes of "action=get", so the request is well formed and the
    // method is the only ground for refusing it.
    ASSERT_TRUE(post.Send("POST /score/score.php HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\naction=get"));
    EXPECT_EQ(post.Read().status, 405);
}

TEST(ProcessPostgres, SeveralProcessesOnOneDatabaseServeOneBoard) {
    const std::string db = NewStoreAddress(StoreKind::Postgres);
    ServerProcess first(Arguments(db));
    ServerProcess second(Arguments(db));
    // Fewer seconds rank higher: Two with 400 comes before One with 600, though One was stored
    // first. Each win enters through a different process, so both must read the shared database to
    // show the same two rows.
    ASSERT_EQ(HttpGet(first.Port(), WinQuery("aaaaaaaa-0001", "One", 600)).status, 200);
    ASSERT_EQ(HttpGet(second.Port(), WinQuery("bbbbbbbb-0002", "Two", 400)).status, 200);
    // A worse game for One through the other process keeps One's better score.
    ASSERT_EQ(HttpGet(second.Port(), WinQuery("aaaaaaaa-0001", "One", 900)).status, 200);
    const auto fromFirst = Board(first.Port());
    EXPECT_EQ(fromFirst, Board(second.Port()));
    ASSERT_EQ(fromFirst.size(), 2u);
    EXPECT_EQ(fromFirst[0]["name"], "Two");
    EXPECT_EQ(fromFirst[1]["name"], "One");
}

// The name of the store becomes the end of the test's name, so a failure shows which store it was;
// gtest needs these names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Stores, Process, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const ::testing::TestParamInfo<StoreKind>& kind) {
                             return StoreName(kind.param);
                         });

TEST(ProcessLimits, BehindTheNamedProxyEachForwardedClientHasItsOwnAllowanceAndNobodyElseCanClaimOne) {
    const auto get = [](int port, const std::string& forwardedFor) {
        // The value goes into the head as it stands, so a "\r\n" inside `forwardedFor` starts a
        // second header line. The case with two X-Forwarded-For lines relies on this.
        return HttpGet(port, "/score/score.php?action=get&app_id=" + DEVICE_ID,
                       "X-Forwarded-For: " + forwardedFor + "\r\n")
            .status;
    };
    const std::string db = NewStoreAddress(StoreKind::Sqlite);
    {
        ServerProcess proxied({"--db", db, "--today", DAY, "--address-limit", "2", "--proxy", "127.0.0.1"});
        EXPECT_EQ(get(proxied.Port(), "10.0.0.1"), 200);
        EXPECT_EQ(get(proxied.Port(), "203.0.113.9, 10.0.0.1"), 200)
            << "the proxy's own entry is the last one";
        EXPECT_EQ(get(proxied.Port(), "10.0.0.3\r\nX-Forwarded-For: 10.0.0.1"), 429)
            << "of several header lines the proxy's, the last, counts";
        EXPECT_EQ(get(proxied.Port(), "10.0.0.2"), 200);
    }
    // A new process on the same database starts with fresh allowances. Here all three requests
    // count against the connecting address, so the third is over the limit of two whatever its
    // header says.
    ServerProcess direct({"--db", db, "--today", DAY, "--address-limit", "2"});
    EXPECT_EQ(get(direct.Port(), "10.0.0.1"), 200);
    EXPECT_EQ(get(direct.Port(), "10.0.0.2"), 200);
    EXPECT_EQ(get(direct.Port(), "10.0.0.3"), 429) << "without --proxy the header names nobody";
}
