#pragma once

#include "ConnectionCounter.h"
#include "Metrics.h"
#include "ScoreService.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>

namespace ScoreServer {

struct HttpLimits {
    std::size_t maxHeadBytes;
    std::size_t maxBodyBytes;
    std::chrono::milliseconds requestDeadline;
    std::chrono::milliseconds idleTimeout;
    std::chrono::milliseconds writeTimeout;
    int connectionsPerAddress;
    int connections;
    std::chrono::milliseconds drainDeadline;
};
// The limits of ServerLimits.h.
HttpLimits DefaultHttpLimits();

// A request as the handler sees it: no socket, just what was asked and by whom.
struct HttpRequest {
    std::string method;
    std::string target;
    // The key the per-address limits count: the peer, or for the trusted proxy the client it names.
    std::string client;
};

// The reply at once, or work that runs on the worker threads and gives it.
using HttpAnswer = std::variant<Reply, std::function<Reply()>>;
using HttpHandler = std::function<HttpAnswer(const HttpRequest&)>;

// The event-driven HTTP/1.1 server (Beast on Asio): a connection costs no thread; each has one session that
// owns its stream, buffer and parser. Every limit is enforced while reading: the head's size and deadline,
// the body's size, connections per address and in all. Requests on one connection are answered in order.
// SIGTERM or SIGINT drains it: new connections are refused, requests under way finish, then Run returns.
class HttpServer {
public:
    // `proxy`: the address of a trusted load balancer (empty for none); `ioThreads` read and write,
    // `workers` run the handler's work.
    HttpServer(HttpLimits limits, std::string proxy, HttpHandler handler, Metrics& metrics, int ioThreads,
               int workers);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens; returns the port (a free one for 0). Throws when it cannot.
    int Listen(const std::string& host, int port);
    // Serves until drained.
    void Run();
    // Safe from any thread.
    void Drain();
    bool Draining() const { return draining.load(); }

private:
    class Session;
    struct State;
    void Accept();
    void WatchDrain(std::chrono::steady_clock::time_point deadline);
    std::unique_ptr<State> state;
    std::atomic<bool> draining{false};
};

} // namespace ScoreServer
