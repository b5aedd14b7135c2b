// The ceiling the score server's `get` is measured against: the same HTTP stack (Beast on Asio, the same
// threads, one io_context each, connections dealt to them in turn) answering every request with the same
// bytes, read from a file, and nothing else.
//   bench_minimal_http PORT FILE [THREADS]
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {
// One connection, kept alive only by the shared_ptr its pending handler holds. When a handler
// returns without starting another operation, the session is destroyed and its socket closes with
// it.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, const std::string& body_) : stream(std::move(socket)), body(body_) {}
    void Read() {
        // Clears the previous request's fields and body before the next parse. The buffer is kept,
        // as it may already hold bytes of the following request.
        request = {};
        http::async_read(stream, buffer, request, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) {
                return;
            }
            self->response = {http::status::ok, self->request.version()};
            self->response.set(http::field::content_type, "application/json");
            self->response.keep_alive(self->request.keep_alive());
            self->response.body() = self->body;
            // Sets Content-Length from the body, so it has to come after the body is assigned.
            self->response.prepare_payload();
            http::async_write(self->stream, self->response, [self](beast::error_code written, std::size_t) {
                if (!written && self->response.keep_alive()) {
                    self->Read();
                }
            });
        });
    }

    asio::any_io_executor Executor() { return stream.get_executor(); }

private:
    beast::tcp_stream stream;
    // Refers to the string in main, which must outlive the sessions; each response copies from it.
    const std::string& body;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::response<http::string_body> response;
};

using Contexts = std::vector<std::unique_ptr<asio::io_context>>;

// Keeps one accept pending and re-arms itself even after an error. With 4 contexts, connections go
// to 0, 1, 2, 3, then 0 again. `next` is captured by value because the parameter is gone when the
// handler runs.
void Accept(tcp::acceptor& acceptor, Contexts& contexts, std::size_t next, const std::string& body) {
    acceptor.async_accept(*contexts[next], [&, next](beast::error_code error, tcp::socket socket) {
        if (!error) {
            socket.set_option(tcp::no_delay(true));
            auto session = std::make_shared<Session>(std::move(socket), body);
            // This handler runs on the acceptor's context, so the first read is posted to the
            // thread that runs the session's own context.
            asio::post(session->Executor(), [session] { session->Read(); });
        }
        Accept(acceptor, contexts, (next + 1) % contexts.size(), body);
    });
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: bench_minimal_http PORT FILE [THREADS]\n";
        return 2;
    }
    std::ifstream file(argv[2], std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string body = text.str();
    const int threads = argc > 3 ? std::stoi(argv[3]) : 4;
    Contexts contexts;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
    // At least one context is made, since front() and the modulo in Accept need it.
    for (int i = 0; i < std::max(threads, 1); ++i) {
        contexts.push_back(std::make_unique<asio::io_context>(1));
        // Without a guard, run() would return at once on a context that has no connection yet.
        guards.push_back(asio::make_work_guard(*contexts.back()));
    }
    tcp::acceptor acceptor(*contexts.front(),
                           {asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(std::stoi(argv[1]))});
    acceptor.listen(asio::socket_base::max_listen_connections);
    Accept(acceptor, contexts, 0, body);
    std::vector<std::thread> pool;
    // Starts at 1 because the main thread runs context 0: THREADS 4 means three pool threads.
    for (std::size_t i = 1; i < contexts.size(); ++i) {
        pool.emplace_back([context = contexts[i].get()] { context->run(); });
    }
    contexts.front()->run();
    return 0;
}
