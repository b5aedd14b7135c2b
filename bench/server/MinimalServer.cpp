// The ceiling the score server's `get` is measured against: the same HTTP stack (Beast on Asio, the same
// thread count) answering every request with the same bytes, read from a file, and nothing else.
//   bench_minimal_http PORT FILE [THREADS]
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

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
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, const std::string& body_) : stream(std::move(socket)), body(body_) {}
    void Read() {
        request = {};
        http::async_read(stream, buffer, request, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) {
                return;
            }
            self->response = {http::status::ok, self->request.version()};
            self->response.set(http::field::content_type, "application/json");
            self->response.keep_alive(self->request.keep_alive());
            self->response.body() = self->body;
            self->response.prepare_payload();
            http::async_write(self->stream, self->response, [self](beast::error_code written, std::size_t) {
                if (!written && self->response.keep_alive()) {
                    self->Read();
                }
            });
        });
    }

private:
    beast::tcp_stream stream;
    const std::string& body;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::response<http::string_body> response;
};

void Accept(tcp::acceptor& acceptor, asio::io_context& io, const std::string& body) {
    acceptor.async_accept(asio::make_strand(io), [&](beast::error_code error, tcp::socket socket) {
        if (!error) {
            socket.set_option(tcp::no_delay(true));
            std::make_shared<Session>(std::move(socket), body)->Read();
        }
        Accept(acceptor, io, body);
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
    asio::io_context io;
    tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(std::stoi(argv[1]))});
    acceptor.listen(asio::socket_base::max_listen_connections);
    Accept(acceptor, io, body);
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) {
        pool.emplace_back([&io] { io.run(); });
    }
    io.run();
    return 0;
}
