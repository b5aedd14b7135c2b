// quillmoor-scores: the daily challenge's score server.
#include "DayDeal.h"
#include "HttpServer.h"
#include "LogText.h"
#include "Metrics.h"
#include "ScoreService.h"
#include "ScoreStore.h"
#include "ServerLimits.h"

#include <csignal>
#include <filesystem>
#include <cstdio>
#include <ctime>
#include <iostream>

namespace {

constexpr const char* USAGE =
    "Usage: quillmoor-scores --port N --db FILE|URL [options]\n"
    "Serves the daily challenge's top-players boards under /score/score.php.\n"
    "  --port N          port to listen on; 0 picks a free one and prints it\n"
    "  --host ADDR       address to listen on (default 127.0.0.1)\n"
    "  --db FILE|URL     an SQLite file, or postgresql://... for a shared PostgreSQL database\n"
    "  --assets DIR      folder of the winning-deal lists (default: share/quillmoor-scores beside\n"
    "                    an installed server, else the source tree's assets)\n"
    "  --today Y-M-D     the server's today (default: the local date)\n"
    "  --threads N       threads for the store's work and the replays (default 8)\n"
    "  --io-threads N    threads reading and writing connections (default 4)\n"
    "  --connections N   open connections at most (default 10000); 32 per address (per /64 for IPv6)\n"
    "  --address-limit N\n"
    "                    requests per address per minute (default 600)\n"
    "  --id-limit N      requests per identifier per minute (default 120)\n"
    "  --upload-limit N  uploads per identifier per minute (default 20; on PostgreSQL counted in the\n"
    "                    database, so it holds across every process sharing it)\n"
    "  --proxy ADDR      a load balancer in front: its requests are limited by the last address\n"
    "                    of X-Forwarded-For (from anyone else that header is ignored), and its\n"
    "                    connections count only in the total\n"
    "  --help            this text\n";

// An installed server keeps its lists in its prefix's share folder (/usr/sbin → /usr/share); one run from
// the build tree has none there and reads the source tree's.
std::string DefaultAssets() {
    // The error_code overloads report failure without throwing, so an unreadable link or a missing
    // folder just falls through to the build-time path.
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = self.parent_path().parent_path() / "share" / "quillmoor-scores";
        // The one-suit list alone decides whether the installed folder is taken. For
        // /usr/sbin/quillmoor-scores the two parent steps give /usr, so the file is looked for in
        // /usr/share/quillmoor-scores.
        if (std::filesystem::exists(installed / WinningDeals::FileName(1), ec)) {
            return installed.string();
        }
    }
    return QUILLMOOR_ASSETS_DIR;
}

struct Options {
    // Minus one marks a port that was never given, because 0 is a valid request for a free port.
    int port = -1;
    std::string host = "127.0.0.1";
    std::string db;
    // Evaluated whenever an Options is built, before --assets is seen; that option then replaces
    // it.
    std::string assets = DefaultAssets();
    std::optional<ScoreServer::Day> today;
    int threads = 8;
    int ioThreads = 4;
    int connections = ScoreServer::Limits::CONNECTIONS;
    std::string proxy;
    ScoreServer::ServiceLimits limits{ScoreServer::Limits::REQUESTS_PER_ADDRESS_PER_MINUTE,
                                      ScoreServer::Limits::REQUESTS_PER_ID_PER_MINUTE,
                                      ScoreServer::Limits::SETS_PER_ID_PER_MINUTE};
};

// Reads a whole decimal number within min and max, both included. Text that is no number,
// overflows int or lies out of range ends in the same throw, since the exceptions of stoi are
// swallowed here.
int Number(const std::string& text, const char* what, int min, int max) {
    try {
        size_t used = 0;
        const int value = std::stoi(text, &used);
        // stoi stops at the first character it can't use, so "80x" gives 80 with used at 2 of 3
        // characters and is refused.
        if (used == text.size() && value >= min && value <= max) {
            return value;
        }
    } catch (const std::exception&) {
    }
    throw std::invalid_argument(std::string(what) + " must be a number from " + std::to_string(min) + " to " +
                                std::to_string(max));
}

// Apart from --help, options come in name and value pairs, and a repeated one overwrites the
// earlier value. Throws invalid_argument with a message fit for the user.
Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::cout << USAGE;
            std::exit(0);
        }
        // Checked before the name is looked up, so a lone unknown word at the end gets this
        // message too.
        if (i + 1 >= argc) {
            throw std::invalid_argument(arg + " needs a value (or is unknown)");
        }
        // Takes the next argument whatever it looks like: in "--db --help" the database is named
        // "--help" and no help is printed.
        const std::string value = argv[++i];
        if (arg == "--port") {
            options.port = Number(value, "--port", 0, 65535);
        } else if (arg == "--host") {
            options.host = value;
        } else if (arg == "--db") {
            options.db = value;
        } else if (arg == "--assets") {
            options.assets = value;
        } else if (arg == "--today") {
            options.today = ScoreServer::ParseDay(value);
            if (!options.today) {
                throw std::invalid_argument("--today must be a date YYYY-MM-DD");
            }
        } else if (arg == "--proxy") {
            options.proxy = value;
        } else if (arg == "--threads") {
            options.threads = Number(value, "--threads", 1, 256);
        } else if (arg == "--io-threads") {
            options.ioThreads = Number(value, "--io-threads", 1, 64);
        } else if (arg == "--connections") {
            options.connections = Number(value, "--connections", 1, 1'000'000);
        } else if (arg == "--address-limit") {
            options.limits.requestsPerAddressPerMinute = Number(value, "--address-limit", 1, 100'000'000);
        } else if (arg == "--id-limit") {
            options.limits.requestsPerIdPerMinute = Number(value, "--id-limit", 1, 100'000'000);
        } else if (arg == "--upload-limit") {
            options.limits.setsPerIdPerMinute = Number(value, "--upload-limit", 1, 100'000'000);
        } else {
            throw std::invalid_argument("unknown option " + arg);
        }
    }
    if (options.port < 0 || options.db.empty()) {
        throw std::invalid_argument("--port and --db are required");
    }
    return options;
}

ScoreServer::Day LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, unlike localtime with its shared one, so calls on several
    // threads don't overwrite each other's date.
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 125, 0, 5 becomes 2025, 1, 5.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace

// Exits with 2 for bad arguments, 1 when the store, the lists or the listening socket fail, and 0
// after a normal stop.
int main(int argc, char** argv) {
    Options options;
    try {
        options = Parse(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "quillmoor-scores: " << error.what() << "\n" << USAGE;
        return 2;
    }
    // Writing to a connection the client has closed raises SIGPIPE, which ends the process by
    // default; ignored, the write fails with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<ScoreServer::ScoreStore> store;
    WinningDeals deals;
    try {
        store = ScoreServer::OpenStore(options.db, options.threads);
        deals = WinningDeals::Load(options.assets);
    } catch (const std::exception& error) {
        std::cerr << "quillmoor-scores: " << ScoreServer::LogSafe(error.what()) << "\n";
        return 1;
    }
    ScoreServer::Metrics metrics;
    // The service is given the store and the metrics declared above, so they must stay declared
    // before it and be destroyed after it. The date callable reads the clock at each call, so
    // without --today a long run moves on to the new day at midnight.
    ScoreServer::ScoreService service(
        *store, ScoreServer::DayDeal(std::move(deals)),
        [today = options.today] { return today ? *today : LocalToday(); }, options.limits, &metrics);

    ScoreServer::HttpLimits limits = ScoreServer::DefaultHttpLimits();
    limits.connections = options.connections;
    // The handler asks the server whether it is draining, yet the server needs the handler to be
    // constructed. Capturing this pointer by reference breaks the circle: it is set below, before
    // listening starts.
    ScoreServer::HttpServer* running = nullptr;
    // Health and metrics for the balancer and the monitoring; everything else is the score script's.
    const auto handle = [&](const ScoreServer::HttpRequest& request) -> ScoreServer::HttpAnswer {
        if (request.method != "GET") {
            return ScoreServer::Reply{405, R"({"error":"only GET is served"})", "refused: only GET is served"};
        }
        // Without a '?' find gives npos and substr keeps the whole target; "/healthz?x=1" gives
        // "/healthz".
        const std::string path = request.target.substr(0, request.target.find('?'));
        if (path == "/healthz") {
            // Answering 503 while draining lets a balancer stop sending requests here before the
            // process ends.
            const bool up = !running->Draining();
            return ScoreServer::Reply{up ? 200 : 503, up ? "ok\n" : "draining\n", "health", "text/plain"};
        }
        if (path == "/metrics") {
            return ScoreServer::Reply{200, metrics.Render(), "metrics", "text/plain; version=0.0.4"};
        }
        // Begin either settles the request at once with a Reply or hands back a Pending that still
        // needs Finish.
        auto begun = service.Begin(request.target, request.client, std::chrono::steady_clock::now());
        if (auto* reply = std::get_if<ScoreServer::Reply>(&begun)) {
            return std::move(*reply);
        }
        // The pending work moves into the callable, which therefore doesn't depend on the request.
        // It holds the service by reference, so the service must outlive the server, as the
        // declaration order ensures.
        return [&service, pending = std::get<ScoreServer::ScoreService::Pending>(std::move(begun))] {
            return service.Finish(pending);
        };
    };
    ScoreServer::HttpServer http(limits, options.proxy, handle, metrics, options.ioThreads, options.threads);
    running = &http;
    int port = 0;
    try {
        // The returned port is the one to announce, since with --port 0 the requested number says
        // nothing.
        port = http.Listen(options.host, options.port);
    } catch (const std::exception& error) {
        std::cerr << "quillmoor-scores: cannot listen on " << options.host << ":" << options.port << ": "
                  << error.what() << "\n";
        return 1;
    }
    const bool v6 = options.host.find(':') != std::string::npos;
    std::printf("listening on http://%s%s%s:%d\n", v6 ? "[" : "", options.host.c_str(), v6 ? "]" : "", port);
    // Output to a pipe or file is block-buffered, so without the flush a script waiting for the
    // port would see nothing while Run is busy.
    std::fflush(stdout);
    http.Run();
    ScoreServer::LogLine("stopped");
    return 0;
}
