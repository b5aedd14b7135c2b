// The score server's network layer, after Boost.Beast's own asynchronous server examples.
//   HttpServer::State   the io_context, acceptor, worker pool and the registry of sessions
//   HttpServer::Session one connection: wait for a request, read it under its limits, answer, repeat
//   HttpServer          accept, listen, run, drain
#include "HttpServer.h"

#include "ClientAddress.h"
#include "LogText.h"
#include "ServerLimits.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <thread>
#include <vector>

namespace ScoreServer {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

HttpLimits DefaultHttpLimits() {
    using std::chrono::seconds;
    return {Limits::MAX_HEAD_BYTES,
            Limits::MAX_BODY_BYTES,
            seconds(Limits::REQUEST_SECONDS),
            seconds(Limits::IDLE_SECONDS),
            seconds(Limits::WRITE_SECONDS),
            Limits::CONNECTIONS_PER_ADDRESS,
            Limits::CONNECTIONS,
            seconds(Limits::DRAIN_SECONDS)};
}

namespace {
// Unparsed bytes a connection may hold: a whole head and the start of a pipelined one.
constexpr std::size_t BUFFER_SLACK = 8192;
constexpr auto LINGER_TIME = std::chrono::milliseconds(Limits::LINGER_MILLISECONDS);

Reply Refused(int status, const char* why) {
    return {status, std::string(R"({"error":")") + why + "\"}", why};
}

Refusal ReasonOf(int status) {
    switch (status) {
    case 400:
        return Refusal::BadRequest;
    case 404:
        return Refusal::NotFound;
    case 405:
        return Refusal::Method;
    case 429:
        return Refusal::RateLimited;
    default:
        return Refusal::Unavailable;
    }
}
} // namespace

// One io_context per network thread, each connection on one of them: a connection's handlers never meet
// another thread's, so no strand is needed and the threads do not contend for one scheduler and one
// reactor (with all threads on one io_context they woke each other more than once per cached `get`, and
// served 2.5 times fewer). The first context also holds the acceptor, the signals and the drain.
struct HttpServer::State {
    using Guard = asio::executor_work_guard<asio::io_context::executor_type>;
    HttpLimits limits;
    std::string proxyKey;
    HttpHandler handler;
    Metrics& metrics;
    // Before the contexts, so they outlive them: a context stopped at the drain's deadline still holds
    // sessions, whose destructors count themselves out here when the context goes.
    ConnectionCounter connections;
    std::mutex sessionsLock;
    std::unordered_map<Session*, std::weak_ptr<Session>> sessions;
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    asio::io_context& io;
    // Keep the other contexts running while they have no connection; released when drained.
    std::vector<Guard> guards;
    std::size_t next = 0;
    asio::thread_pool workers;
    tcp::acceptor acceptor{asio::make_strand(io)};
    asio::steady_timer retry{acceptor.get_executor()};
    asio::signal_set signals{io, SIGTERM, SIGINT};
    asio::steady_timer drainDeadline{io};

    State(HttpLimits limits_, std::string proxy, HttpHandler handler_, Metrics& metrics_, int ioThreads_,
          int workerCount)
        : limits(limits_), proxyKey(proxy.empty() ? std::string() : AddressKey(proxy)),
          handler(std::move(handler_)), metrics(metrics_),
          connections(limits_.connectionsPerAddress, limits_.connections), contexts(MakeContexts(ioThreads_)),
          io(*contexts.front()), workers(static_cast<std::size_t>(workerCount)) {
        for (std::size_t i = 1; i < contexts.size(); ++i) {
            guards.push_back(asio::make_work_guard(*contexts[i]));
        }
    }

    static std::vector<std::unique_ptr<asio::io_context>> MakeContexts(int count) {
        std::vector<std::unique_ptr<asio::io_context>> made;
        for (int i = 0; i < std::max(count, 1); ++i) {
            made.push_back(std::make_unique<asio::io_context>(1));
        }
        return made;
    }

    // The context for the next connection, in turn.
    asio::io_context& NextContext() {
        asio::io_context& chosen = *contexts[next];
        next = (next + 1) % contexts.size();
        return chosen;
    }

    void Stop() {
        guards.clear();
        for (auto& context : contexts) {
            context->stop();
        }
    }
};

class HttpServer::Session : public std::enable_shared_from_this<Session> {
public:
    Session(HttpServer& server_, tcp::socket socket, std::string peer_, std::string key_, bool trusted_)
        : server(server_), state(*server_.state), stream(std::move(socket)), peer(std::move(peer_)),
          key(std::move(key_)), trusted(trusted_),
          buffer(state.limits.maxHeadBytes + state.limits.maxBodyBytes + BUFFER_SLACK) {
        state.metrics.ConnectionOpened();
    }

    ~Session() {
        state.metrics.ConnectionClosed();
        if (counted) {
            state.connections.Close(key, trusted);
        }
        std::lock_guard guard(state.sessionsLock);
        state.sessions.erase(this);
    }

    // An accepted connection within the limits.
    void Start() {
        counted = true;
        {
            std::lock_guard guard(state.sessionsLock);
            state.sessions.emplace(this, weak_from_this());
        }
        asio::dispatch(stream.get_executor(), [self = shared_from_this()] { self->Await(); });
    }

    // A connection past a limit: its refusal is sent at once.
    void Refuse(Reply reply) {
        asio::dispatch(stream.get_executor(), [self = shared_from_this(), reply = std::move(reply)]() mutable {
            self->version = 11;
            self->keepAlive = false;
            self->received = Clock::now();
            self->Write(std::move(reply));
        });
    }

    asio::any_io_executor Executor() { return stream.get_executor(); }

    // Called on the session's strand when the server drains: an idle connection closes now, a busy one
    // after its reply.
    void Drain() {
        beast::error_code error;
        // Bytes waiting unread are a request under way.
        if (idle && buffer.size() == 0 && stream.socket().available(error) == 0) {
            stream.socket().cancel(error);
        }
    }

private:
    // Waits for the first bytes of the next request under the idle deadline, costing no thread; the rest is
    // read under the request's deadline, which runs from those first bytes and does not restart per byte.
    void Await() {
        beast::error_code unread;
        // As in Drain: bytes waiting unread (a request sent just before the drain began) are answered.
        if (server.Draining() && buffer.size() == 0 && stream.socket().available(unread) == 0) {
            Close();
            return;
        }
        started = false;
        parser.emplace();
        parser->header_limit(static_cast<std::uint32_t>(state.limits.maxHeadBytes));
        parser->body_limit(state.limits.maxBodyBytes);
        parser->eager(true);
        if (buffer.size() > 0) {
            Continue();
            return;
        }
        // A connection that read a big request gives its memory back while it waits.
        if (buffer.capacity() > 4096) {
            buffer.shrink_to_fit();
        }
        idle = true;
        Expire(state.limits.idleTimeout);
        stream.async_read_some(buffer.prepare(1024),
                               [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
                                   self->idle = false;
                                   if (error) {
                                       self->OnRead(error);
                                       return;
                                   }
                                   self->buffer.commit(bytes);
                                   self->Continue();
                               });
    }

    // Parses what has come; what is missing is read under the request's deadline.
    void Continue() {
        started = true;
        Expire(state.limits.requestDeadline);
        beast::error_code error;
        while (buffer.size() > 0 && !parser->is_done()) {
            const std::size_t used = parser->put(buffer.data(), error);
            buffer.consume(used);
            if (error == http::error::need_more) {
                error = {};
                break;
            }
            if (error || used == 0) {
                break;
            }
        }
        if (error || parser->is_done()) {
            OnRead(error);
            return;
        }
        http::async_read(stream, buffer, *parser,
                         [self = shared_from_this()](beast::error_code rest, std::size_t) { self->OnRead(rest); });
    }

    void OnRead(beast::error_code error) {
        received = Clock::now();
        version = 11;
        keepAlive = false;
        if (error && parser->is_header_done()) {
            method = std::string(parser->get().method_string());
            target = std::string(parser->get().target());
        }
        if (error == http::error::end_of_stream || error == asio::error::operation_aborted) {
            Close();
        } else if (error == beast::error::timeout && !started) {
            // An idle connection's time is up; the stream has closed the socket already.
        } else if (error == beast::error::timeout) {
            state.metrics.Refused(Refusal::HeadTimeout);
            Log("-", "-", 408, "refused: request not complete in time");
        } else if (error == http::error::header_limit || error == http::error::buffer_overflow) {
            state.metrics.Refused(Refusal::HeadTooLarge);
            Write(HeadHasLine() ? Refused(431, "request head too large") : Refused(414, "request line too long"),
                  true);
        } else if (error == http::error::body_limit) {
            state.metrics.Refused(Refusal::BodyTooLarge);
            Write(Refused(413, "request body too large"), true);
        } else if (error.category() == http::make_error_code(http::error::bad_target).category()) {
            state.metrics.Refused(Refusal::BadHttp);
            Write(Refused(400, "malformed request"), true);
        } else if (error) {
            Close();
        } else {
            Answer();
        }
    }

    // Whether the request line was read whole: if not, it is the line that is too long.
    bool HeadHasLine() const { return !parser->get().target().empty(); }

    void Answer() {
        const auto& message = parser->get();
        version = message.version();
        keepAlive = message.keep_alive();
        method = std::string(message.method_string());
        target = std::string(message.target());
        HttpRequest request{method, target, key};
        logClient.clear();
        if (!state.proxyKey.empty() && key == state.proxyKey) {
            // A proxy may add a header line of its own after the client's: the last line counts.
            const auto [first, end] = message.equal_range("X-Forwarded-For");
            if (first != end) {
                std::string_view last;
                for (auto field = first; field != end; ++field) {
                    last = field->value();
                }
                const std::string client = LastForwardedFor(last);
                if (!client.empty()) {
                    request.client = AddressKey(client);
                    logClient = client;
                }
            }
        }
        parser.reset();
        HttpAnswer answer;
        try {
            answer = state.handler(request);
        } catch (const std::exception& failure) {
            answer = Reply{500, R"({"error":"internal error"})", std::string("failed: ") + failure.what()};
        }
        if (auto* reply = std::get_if<Reply>(&answer)) {
            Write(std::move(*reply));
            return;
        }
        // The work runs on a worker; its reply comes back to this session's strand. The tracked executor
        // keeps the io_context running meanwhile.
        auto home = asio::prefer(stream.get_executor(), asio::execution::outstanding_work.tracked);
        asio::post(state.workers, [self = shared_from_this(), work = std::move(std::get<1>(answer)), home] {
            Reply reply;
            try {
                reply = work();
            } catch (const std::exception& failure) {
                reply = Reply{500, R"({"error":"internal error"})", std::string("failed: ") + failure.what()};
            }
            asio::post(home, [self, reply = std::move(reply)]() mutable { self->Write(std::move(reply)); });
        });
    }

    // `counted`: the refusal is in the metrics already.
    void Write(Reply reply, bool counted = false) {
        if (reply.status >= 400 && !counted) {
            state.metrics.Refused(ReasonOf(reply.status));
        }
        status = reply.status;
        summary = std::move(reply.summary);
        keepAlive = keepAlive && !server.Draining();
        response = {};
        response.version(version);
        response.result(static_cast<unsigned>(reply.status));
        response.set(http::field::content_type, reply.contentType);
        response.keep_alive(keepAlive);
        response.body() = std::move(reply.body);
        response.prepare_payload();
        Expire(state.limits.writeTimeout);
        http::async_write(stream, response, [self = shared_from_this()](beast::error_code error, std::size_t) {
            self->state.metrics.Answered(self->status,
                                         std::chrono::duration<double>(Clock::now() - self->received).count());
            self->Log(self->method.empty() ? "-" : self->method, self->target, self->status, self->summary);
            if (error) {
                self->Close();
            } else if (!self->keepAlive) {
                self->Linger();
            } else {
                self->method.clear();
                self->target.clear();
                self->Await();
            }
        });
    }

    // After the last reply: the write side is shut, and what the client still sends is read and dropped for
    // a moment, so that closing does not reset the connection before the client has read the reply.
    void Linger() {
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        buffer.clear();
        Expire(LINGER_TIME, true);
        Drop();
    }

    void Drop() {
        stream.async_read_some(buffer.prepare(4096), [self = shared_from_this()](beast::error_code error,
                                                                                   std::size_t bytes) {
            self->lingered += bytes;
            if (error || self->lingered > Limits::LINGER_BYTES) {
                self->Close();
                return;
            }
            self->Drop();
        });
    }

    // Sets the stream's deadline `span` from now, or keeps the one set less than a second ago (`exact`:
    // always): a deadline is at most `span` and at least a second less, and a busy connection does not
    // pay for three timer changes per request.
    void Expire(std::chrono::milliseconds span, bool exact = false) {
        const auto now = Clock::now();
        const auto wanted = now + span;
        if (exact || deadline > wanted || deadline < wanted - std::chrono::seconds(1)) {
            stream.expires_after(span);
            deadline = wanted;
        }
    }

    void Close() {
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream.close();
    }

    // The path only: the query holds the identifier.
    void Log(const std::string& verb, const std::string& path, int code, const std::string& note) const {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - received).count();
        const std::string shown = path.empty() ? "-" : path.substr(0, path.find('?'));
        LogLine((logClient.empty() ? peer : logClient) + " " + verb + " " + shown + " " +
                std::to_string(code) + " " + std::to_string(elapsed) + "us " + note);
    }

    HttpServer& server;
    State& state;
    beast::tcp_stream stream;
    std::string peer;
    std::string key;
    bool trusted;
    bool counted = false;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    http::response<http::string_body> response;
    bool idle = false;
    // Bytes of the next request have come.
    bool started = false;
    bool keepAlive = false;
    unsigned version = 11;
    Clock::time_point received;
    Clock::time_point deadline;
    std::string method;
    std::string target;
    std::string logClient;
    int status = 0;
    std::string summary;
    std::size_t lingered = 0;
};

namespace {
bool IsResourceShortage(const boost::system::error_code& error) {
    return error == asio::error::no_descriptors || error == asio::error::no_buffer_space ||
           error == asio::error::no_memory || error.value() == ENFILE;
}
} // namespace

HttpServer::HttpServer(HttpLimits limits, std::string proxy, HttpHandler handler, Metrics& metrics, int ioThreads,
                       int workers)
    : state(std::make_unique<State>(limits, std::move(proxy), std::move(handler), metrics, ioThreads, workers)) {}

HttpServer::~HttpServer() {
    state->workers.join();
}

int HttpServer::Listen(const std::string& host, int port) {
    const tcp::endpoint endpoint(asio::ip::make_address(host), static_cast<unsigned short>(port));
    tcp::acceptor& acceptor = state->acceptor;
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen(asio::socket_base::max_listen_connections);
    return acceptor.local_endpoint().port();
}

void HttpServer::Run() {
    state->signals.async_wait([this](const boost::system::error_code& error, int signal) {
        if (!error) {
            LogLine(std::string("stopping on ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT"));
            Drain();
        }
    });
    Accept();
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < state->contexts.size(); ++i) {
        threads.emplace_back([context = state->contexts[i].get()] { context->run(); });
    }
    state->io.run();
    for (auto& thread : threads) {
        thread.join();
    }
    state->workers.join();
}

void HttpServer::Accept() {
    state->acceptor.async_accept(state->NextContext(), [this](boost::system::error_code error,
                                                                      tcp::socket socket) {
        if (!state->acceptor.is_open()) {
            return;
        }
        if (error) {
            if (IsResourceShortage(error)) {
                state->retry.expires_after(std::chrono::milliseconds(50));
                state->retry.async_wait([this](const boost::system::error_code& waited) {
                    if (!waited) {
                        Accept();
                    }
                });
            } else {
                Accept();
            }
            return;
        }
        boost::system::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        const auto remote = socket.remote_endpoint(error);
        if (!error) {
            const std::string peer = remote.address().to_string();
            std::string key = AddressKey(peer);
            const bool trusted = !state->proxyKey.empty() && key == state->proxyKey;
            const ConnectionCounter::Verdict verdict = state->connections.Open(key, trusted);
            auto session = std::make_shared<Session>(*this, std::move(socket), peer, key, trusted);
            if (verdict == ConnectionCounter::Verdict::Open) {
                session->Start();
            } else if (verdict == ConnectionCounter::Verdict::PerAddress) {
                state->metrics.Refused(Refusal::ConnectionsPerAddress);
                session->Refuse(Refused(429, "too many connections from this address"));
            } else {
                state->metrics.Refused(Refusal::ConnectionsTotal);
                session->Refuse(Refused(503, "too many connections"));
            }
        }
        Accept();
    });
}

void HttpServer::Drain() {
    if (draining.exchange(true)) {
        return;
    }
    asio::post(state->acceptor.get_executor(), [this] {
        boost::system::error_code ignored;
        state->acceptor.close(ignored);
        state->retry.cancel();
    });
    asio::post(state->io, [this] {
        state->signals.cancel();
        std::vector<std::shared_ptr<Session>> open;
        {
            std::lock_guard guard(state->sessionsLock);
            for (auto& [pointer, weak] : state->sessions) {
                if (auto session = weak.lock()) {
                    open.push_back(std::move(session));
                }
            }
        }
        for (auto& session : open) {
            asio::dispatch(session->Executor(), [session] { session->Drain(); });
        }
        WatchDrain(Clock::now() + state->limits.drainDeadline);
    });
}

// Looks every few milliseconds whether the last session has gone; past the deadline whatever is still
// open is dropped.
void HttpServer::WatchDrain(std::chrono::steady_clock::time_point deadline) {
    {
        std::lock_guard guard(state->sessionsLock);
        if (state->sessions.empty()) {
            state->guards.clear();
            return;
        }
    }
    if (Clock::now() >= deadline) {
        LogLine("drain deadline passed: closing what is left");
        state->Stop();
        return;
    }
    state->drainDeadline.expires_after(std::chrono::milliseconds(20));
    state->drainDeadline.async_wait([this, deadline](const boost::system::error_code& error) {
        if (!error) {
            WatchDrain(deadline);
        }
    });
}

} // namespace ScoreServer
