#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// A port nobody listens on right now.
int FreePort();

// A running quillmoor-scores, started with `--port 0` and the given arguments; killed when destroyed.
class ServerProcess {
public:
    explicit ServerProcess(const std::vector<std::string>& arguments);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port; }
    // Its resident memory now (VmRSS), in KiB.
    long ResidentKiB() const;
    // Sends the signal and waits for the process; its exit code, or 128 + signal when a signal ended it.
    int Stop(int signal);
    // Sends the signal only.
    void Signal(int signal) const;
    // Everything it wrote to stderr so far.
    std::string Log() const;

private:
    int pid = -1;
    int port = 0;
    std::string logFile;
};

struct HttpReply {
    int status = 0;
    std::string head;
    std::string body;
};

// A plain TCP connection to 127.0.0.1:port, for tests that speak HTTP by hand (pipelining, slow or
// oversized requests).
class Connection {
public:
    // `from`: the loopback address to connect from (all of 127.0.0.0/8 is this host), so a test can be
    // several clients.
    explicit Connection(int port, const char* from = "127.0.0.1");
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // False when the peer has gone.
    bool Send(std::string_view bytes);
    // The next reply on the connection (head and Content-Length body); status 0 when none came in time.
    HttpReply Read(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // True when the peer closes (or resets) the connection within `timeout`; what it sent is dropped.
    bool ClosedWithin(std::chrono::milliseconds timeout);

private:
    // Appends what arrives; false on timeout, close or error.
    bool Fill(std::chrono::steady_clock::time_point deadline);

    int fd = -1;
    std::string pending;
};

// One GET to 127.0.0.1:port with Connection: close and the extra header lines (each ending in \r\n);
// status 0 when no answer came.
HttpReply HttpGet(int port, const std::string& target, const std::string& headers = "");

// Percent-escapes everything but letters, digits and '-', as the game's client does.
std::string UrlEscape(const std::string& text);
