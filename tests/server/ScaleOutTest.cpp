// Three instances on one PostgreSQL database behind HAProxy: a bounded load of verified uploads and board
// downloads, one instance killed with SIGKILL in the middle; no acknowledged upload is lost and every
// instance serves the same board afterwards.
#include "Digest.h"
#include "ServerProcess.h"
#include "Stores.h"
#include "WonGames.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {
// Starts three server processes on one store address and a HAProxy child whose backend lists their
// ports, then lets four client threads upload and read through the balancer. The digest of each id
// answered with 200 goes into a set guarded by a mutex, while atomics tell the main thread when to
// kill an instance and count later acknowledgements. After the join and the restart, the boards
// read directly from the three ports must be identical text, and the set is checked against the
// parsed rows. The instances must exist before the balancer, whose configuration needs their
// ports.
const std::string SCALE_BOARD =
    "/score/score.php?action=get&app_id=3f2504e0-4f89-11d3-9a0c-0305e82c3301&day=2026-12-25&suits=1";

// HAProxy in front of the given ports, health-checking /healthz, started in the foreground.
class Balancer {
public:
    explicit Balancer(const std::vector<int>& ports) : port(FreePort()) {
        char pattern[] = "/tmp/quillmoor-haproxy-XXXXXX";
        folder = mkdtemp(pattern);
        std::ofstream config(folder / "haproxy.cfg");
        config << "global\n  maxconn 4000\n"
                  "defaults\n  mode http\n  timeout connect 1s\n  timeout client 10s\n  timeout server 10s\n"
                  "  option forwardfor\n  option redispatch\n  retries 3\n"
                  "  retry-on conn-failure empty-response response-timeout 503\n"
                  "frontend scores\n  bind 127.0.0.1:"
               << port
               << "\n  http-request deny if { path /metrics }\n  default_backend instances\n"
                  "backend instances\n  balance roundrobin\n  option httpchk GET /healthz\n";
        // With these settings one failed check, at most about 100 ms after a death, takes a server
        // out, and two good ones bring it back. Until then the retry and redispatch options move
        // failed requests to another server, so an upload whose instance died before answering may
        // be sent twice.
        for (std::size_t i = 0; i < ports.size(); ++i) {
            config << "  server s" << i << " 127.0.0.1:" << ports[i] << " check inter 100ms fall 1 rise 2\n";
        }
        // The child opens the file by name, so it must be flushed before the fork.
        config.close();
        const std::string cfg = (folder / "haproxy.cfg").string();
        const std::string log = (folder / "log").string();
        pid = fork();
        if (pid == 0) {
            freopen(log.c_str(), "w", stdout);
            freopen(log.c_str(), "a", stderr);
            // `-db` keeps HAProxy from going to the background, so `pid` stays the process that
            // the destructor signals.
            execlp("haproxy", "haproxy", "-db", "-f", cfg.c_str(), static_cast<char*>(nullptr));
            // Reached only when exec fails; _exit leaves the test's own exit handlers and copied
            // stdio buffers alone.
            _exit(127);
        }
    }
    ~Balancer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        std::filesystem::remove_all(folder);
    }
    Balancer(const Balancer&) = delete;
    Balancer& operator=(const Balancer&) = delete;

    int port;

private:
    std::filesystem::path folder;
    int pid = -1;
};

// A failure becomes text such as "status 503", which the assertion on the boards can print.
std::string BoardFrom(int port) {
    const HttpReply reply = HttpGet(port, SCALE_BOARD);
    return reply.status == 200 ? reply.body : "status " + std::to_string(reply.status);
}
} // namespace

TEST(ScaleOut, ThreeInstancesBehindHAProxyLoseNoAcknowledgedUploadWhenOneIsKilled) {
    ASSERT_EQ(std::system("command -v haproxy > /dev/null"), 0) << "haproxy is missing (scripts/setup.sh installs it)";
    const std::string db = NewStoreAddress(StoreKind::Postgres);
    const std::vector<std::string> arguments = {"--db", db, "--today", "2026-12-25", "--proxy", "127.0.0.1",
                                                "--address-limit", "1000000", "--id-limit", "100000"};
    std::vector<std::unique_ptr<ServerProcess>> instances;
    for (int i = 0; i < 3; ++i) {
        instances.push_back(std::make_unique<ServerProcess>(arguments));
    }
    // Declared after the instances, so it is destroyed before them.
    Balancer balancer({instances[0]->Port(), instances[1]->Port(), instances[2]->Port()});
    bool up = false;
    for (int i = 0; i < 200 && !up; ++i) {
        up = HttpGet(balancer.port, "/healthz").status == 200;
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(up) << "HAProxy did not come up";
    EXPECT_EQ(HttpGet(balancer.port, "/metrics").status, 403) << "the example keeps /metrics inside";

    // Four clients, each 15 verified uploads under identifiers of its own, three board downloads after each.
    std::mutex lock;
    std::set<std::string> acknowledged;
    std::atomic<int> uploadsDone{0};
    std::atomic<int> acknowledgedAfterKill{0};
    std::atomic<bool> killed{false};
    std::vector<std::thread> clients;
    for (int client = 0; client < 4; ++client) {
        // `client` is copied because the loop variable moves on while the thread runs; the locals
        // taken by reference outlive the threads, which are joined below.
        clients.emplace_back([&, client] {
            for (int i = 0; i < 15; ++i) {
                const std::string id = "scale-out-" + std::to_string(client) + "-" + std::to_string(i);
                const HttpReply reply = HttpGet(balancer.port, WonGames::WinTarget(id, "P" + std::to_string(client), 300 + i));
                // Without a 200 the outcome is unknown, so the id is not demanded from the board
                // later.
                if (reply.status == 200) {
                    std::lock_guard guard(lock);
                    acknowledged.insert(ScoreServer::Sha256Hex(id));
                    acknowledgedAfterKill += killed ? 1 : 0;
                }
                // Failed uploads count too, otherwise the main thread could wait forever for the
                // twentieth.
                ++uploadsDone;
                for (int get = 0; get < 3; ++get) {
                    HttpGet(balancer.port, SCALE_BOARD);
                }
            }
        });
    }
    while (uploadsDone < 20) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(instances[1]->Stop(SIGKILL), 128 + SIGKILL);
    killed = true;
    for (auto& thread : clients) {
        thread.join();
    }
    // Out of 4 * 15 = 60 uploads, up to ten may fail around the kill.
    EXPECT_GE(acknowledged.size(), 50u) << "the balancer sent the load to the instances still up";
    EXPECT_GT(acknowledgedAfterKill.load(), 0);

    // The killed one comes back; then every instance, and the balancer, serves one board holding every
    // acknowledged upload.
    instances[1] = std::make_unique<ServerProcess>(arguments);
    std::string board;
    bool same = false;
    for (int i = 0; i < 100 && !same; ++i) {
        board = BoardFrom(instances[0]->Port());
        same = board == BoardFrom(instances[1]->Port()) && board == BoardFrom(instances[2]->Port());
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(same) << board;
    const auto rows = nlohmann::json::parse(board);
    std::set<std::string> onBoard;
    for (const auto& row : rows) {
        onBoard.insert(row["app_id"].get<std::string>());
    }
    // The check goes one way: the board may also hold uploads that were stored but whose reply was
    // lost.
    for (const std::string& digest : acknowledged) {
        EXPECT_TRUE(onBoard.contains(digest)) << "acknowledged but lost: " << digest;
    }
    EXPECT_EQ(BoardFrom(balancer.port), board);
}
