// quillmoor-scores: the daily challenge's score server.
#include "DayDeal.h"
#include "ScoreService.h"
#include "ScoreStore.h"
#include "ServerLimits.h"

#include <httplib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* USAGE =
    "Usage: quillmoor-scores --port N --db FILE|URL [options]\n"
    "Serves the daily challenge's top-players boards under /score/score.php.\n"
    "  --port N          port to listen on; 0 picks a free one and prints it\n"
    "  --host ADDR       address to listen on (default 127.0.0.1)\n"
    "  --db FILE|URL     an SQLite file, or postgresql://... for a shared PostgreSQL database\n"
    "  --assets DIR      folder of the winning-deal lists (default: the source tree's assets)\n"
    "  --today Y-M-D     the server's today (default: the local date)\n"
    "  --threads N       request threads (default 8)\n"
    "  --address-limit N requests per address per minute (default 600)\n"
    "  --id-limit N      requests per identifier per minute (default 120)\n"
    "  --upload-limit N  uploads per identifier per minute (default 20)\n"
    "  --proxy ADDR      a load balancer in front: its requests are limited by the last address\n"
    "                    of X-Forwarded-For (from anyone else that header is ignored)\n"
    "  --help            this text\n";

struct Options {
    // -1 marks a port that was not given, since 0 is a valid choice.
    int port = -1;
    std::string host = "127.0.0.1";
    std::string db;
    std::string assets = QUILLMOOR_ASSETS_DIR;
    std::optional<ScoreServer::Day> today;
    int threads = 8;
    std::string proxy;
    ScoreServer::ServiceLimits limits{ScoreServer::Limits::REQUESTS_PER_ADDRESS_PER_MINUTE,
                                      ScoreServer::Limits::REQUESTS_PER_ID_PER_MINUTE,
                                      ScoreServer::Limits::SETS_PER_ID_PER_MINUTE};
};

// Reads a whole decimal number within min and max, both included. Text that is no number,
// overflows int, has trailing characters or lies out of range ends in the same exception.
int Number(const std::string& text, const char* what, int min, int max) {
    try {
        size_t used = 0;
        const int value = std::stoi(text, &used);
        // std::stoi stops at the first character it cannot use: "80x" gives 80 with used 2 of 3,
        // and is refused.
        if (used == text.size() && value >= min && value <= max) {
            return value;
        }
    } catch (const std::exception&) {
    }
    throw std::invalid_argument(std::string(what) + " must be a number from " + std::to_string(min) + " to " +
                                std::to_string(max));
}

// Reads the arguments as option and value pairs. A repeated option keeps its last value, and bad
// input throws std::invalid_argument, which main turns into the usage text.
Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Tested before the value check because it is the one option without a value. It exits
        // before the required options are looked at.
        if (arg == "--help") {
            std::cout << USAGE;
            std::exit(0);
        }
        // Guards the argv[++i] below from running past the last argument.
        if (i + 1 >= argc) {
            throw std::invalid_argument(arg + " needs a value (or is unknown)");
        }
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
    // Checked after the loop, so the options may come in any order.
    if (options.port < 0 || options.db.empty()) {
        throw std::invalid_argument("--port and --db are required");
    }
    return options;
}

ScoreServer::Day LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The service calls this from several request threads, so it uses localtime_r with its own
    // buffer rather than localtime's shared one.
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: tm_year 125 and tm_mon 0 give January 2025.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The address the limits count: the peer, or for the configured proxy the client it forwards for (the
// last address it appended). A header from anyone else could name any address, so it is not read.
std::string PeerAddress(const httplib::Request& request, const std::string& proxy) {
    if (proxy.empty() || request.remote_addr != proxy || !request.has_header("X-Forwarded-For")) {
        return request.remote_addr;
    }
    std::string forwarded = request.get_header_value("X-Forwarded-For");
    // For "a, b" the text after the last comma is " b", which the trimming below turns into "b".
    // Without a comma the whole value is used.
    const size_t comma = forwarded.rfind(',');
    std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
    const size_t begin = last.find_first_not_of(' ');
    const size_t end = last.find_last_not_of(' ');
    // A blank last entry falls back to the proxy's own address, so such requests share one limit.
    return begin == std::string::npos ? request.remote_addr : last.substr(begin, end - begin + 1);
}

// One write per line and no lock: request threads never queue behind each other's log writes, and a
// line shorter than a pipe's atomic size never interleaves with another.
void Log(std::string line) {
    // The newline joins the line before writing, so both normally leave in the same write.
    line += '\n';
    const char* rest = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, rest, left);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // Any other failure drops the rest of the line; logging must not stop a request.
        if (written <= 0) {
            return;
        }
        // write may take only part of the line, so the loop goes on from the first unwritten byte.
        rest += written;
        left -= static_cast<std::size_t>(written);
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = Parse(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "quillmoor-scores: " << error.what() << "\n" << USAGE;
        // A bad command line exits with 2, a failure to start or serve with 1.
        return 2;
    }
    // SIGTERM and SIGINT are taken by one thread that stops the server; the others never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // New threads inherit the signal mask, so this must come before the stopper and the server's
    // pool are started. sigwait also needs the signals blocked.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Without this, writing to a connection the client has closed could end the whole process.
    std::signal(SIGPIPE, SIG_IGN);

    // Declared before the service, which keeps a reference to it, so it is destroyed after the
    // service.
    std::unique_ptr<ScoreServer::ScoreStore> store;
    WinningDeals deals;
    try {
        // Both the store and the deal lists are loaded before the port is bound, so a bad path
        // fails at startup and no client sees it.
        store = ScoreServer::OpenStore(options.db);
        deals = WinningDeals::Load(options.assets);
    } catch (const std::exception& error) {
        std::cerr << "quillmoor-scores: " << error.what() << "\n";
        return 1;
    }
    ScoreServer::ScoreService service(
        *store, ScoreServer::DayDeal(std::move(deals)),
        [today = options.today] { return today ? *today : LocalToday(); }, options.limits);

    httplib::Server http;
    const int threads = options.threads;
    // The server takes ownership of the pool this returns. The thread count is captured by value.
    http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    http.set_payload_max_length(ScoreServer::Limits::MAX_BODY_BYTES);
    // Headers and body leave in separate writes: without this each reply waits on a delayed ACK.
    http.set_tcp_nodelay(true);
    // A stalled client holds one of the pool's few threads, so each wait for its socket is cut off
    // after 5 seconds.
    http.set_read_timeout(5, 0);
    http.set_write_timeout(5, 0);
    // The pattern takes in all paths, so an unknown one reaches Handle and gets its JSON 404. The
    // service is captured by reference and must outlive the server.
    http.Get(".*", [&service, proxy = options.proxy](const httplib::Request& request, httplib::Response& response) {
        // One reading serves twice: as the rate limiters' current time and as the start of the
        // logged duration.
        const auto start = std::chrono::steady_clock::now();
        ScoreServer::Reply reply = service.Handle(request.target, PeerAddress(request, proxy), start);
        response.status = reply.status;
        response.set_content(reply.body, "application/json");
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
        // The path only: the query holds the identifier.
        Log(request.remote_addr + " GET " + request.path + " " + std::to_string(reply.status) + " " +
            std::to_string(micros) + "us " + reply.summary);
    });
    // Anything but GET is refused the same short way.
    const auto notAllowed = [](const httplib::Request& request, httplib::Response& response) {
        response.status = 405;
        response.set_content(R"({"error":"only GET is served"})", "application/json");
        Log(request.remote_addr + " " + request.method + " " + request.path + " 405");
    };
    // The library routes by method, so each refused method needs its own registration.
    http.Post(".*", notAllowed);
    http.Put(".*", notAllowed);
    http.Delete(".*", notAllowed);
    http.Patch(".*", notAllowed);

    int port = options.port;
    // Port 0 lets the system choose, and the call returns the port it got. Both branches leave a
    // negative port on failure, so one check below covers them.
    if (port == 0) {
        port = http.bind_to_any_port(options.host);
    } else if (!http.bind_to_port(options.host, port)) {
        port = -1;
    }
    if (port < 0) {
        std::cerr << "quillmoor-scores: cannot listen on " << options.host << ":" << options.port << "\n";
        return 1;
    }
    // Printed only once the port is bound, with the real number. The flush matters when stdout is
    // a pipe, where the line would otherwise stay in the buffer.
    std::printf("listening on http://%s:%d\n", options.host.c_str(), port);
    std::fflush(stdout);

    // Started after the last early return: destroying a std::thread that was not joined would
    // terminate the process.
    std::thread stopper([&http, stopSignals] {
        int signal = 0;
        // Waits until one of the blocked signals is pending, then takes it. This is ordinary
        // thread code, so it may log and call stop(), which a signal handler could not safely do.
        sigwait(&stopSignals, &signal);
        Log(std::string("stopping on ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT"));
        http.stop();
    });
    // Blocks here, serving requests, until the stopper calls stop() or listening fails.
    const bool served = http.listen_after_bind();
    if (stopper.joinable()) {
        // A listen that ended on its own still has the stopper waiting: wake it.
        pthread_kill(stopper.native_handle(), SIGTERM);
        // The stopper uses http by reference, so it must have ended before main's locals are
        // destroyed.
        stopper.join();
    }
    Log("stopped");
    // An orderly stop returns true and exits with 0; a listen that failed exits with 1.
    return served ? 0 : 1;
}
