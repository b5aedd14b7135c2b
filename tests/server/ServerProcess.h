#pragma once

#include <string>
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
    // Sends the signal and waits for the process; its exit code, or 128 + signal when a signal ended it.
    int Stop(int signal);
    // Everything it wrote to stderr so far.
    std::string Log() const;

private:
    int pid = -1;
    int port = 0;
    std::string logFile;
};

struct HttpReply {
    int status = 0;
    std::string body;
};

// One GET to 127.0.0.1:port; status 0 when no answer came.
HttpReply HttpGet(int port, const std::string& target);

// Percent-escapes everything but letters, digits and '-', as the game's client does.
std::string UrlEscape(const std::string& text);
