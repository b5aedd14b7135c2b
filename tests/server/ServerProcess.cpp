/*
 * Runs the server as a child process and speaks HTTP to it over raw loopback sockets. The
 * constructor forks, learns the port from the child's first output line through a pipe, and sends
 * stderr to a temporary file that Log reads back. Stop reaps the child and resets `pid`, which
 * turns later signals into no-ops. A Connection collects received bytes in `pending`, from which
 * Read cuts one reply at a time while Fill adds more until the deadline.
 */
#include "ServerProcess.h"

#include <arpa/inet.h>
#include <cerrno>
#include <poll.h>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// Binding to port 0 lets the kernel pick a port, which getsockname then reads back. The socket is
// closed again, so nothing reserves the number for the caller.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(fd);
        throw std::runtime_error("no free port");
    }
    close(fd);
    return ntohs(address.sin_port);
}

ServerProcess::ServerProcess(const std::vector<std::string>& arguments) {
    char pattern[] = "/tmp/quillmoor-scores-log-XXXXXX";
    const int logFd = mkstemp(pattern);
    // mkstemp has replaced the X's in `pattern` by now, so this is the real file name.
    logFile = pattern;
    int out[2];
    if (logFd < 0 || pipe(out) != 0) {
        throw std::runtime_error("cannot start quillmoor-scores");
    }
    std::vector<std::string> all = {QUILLMOOR_SCORES_PATH, "--port", "0"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(logFd, 2);
        close(out[0]);
        std::vector<char*> argv;
        for (auto& argument : all) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held this write end, the read below would never see end of file if the
    // child died without printing a line.
    close(out[1]);
    close(logFd);
    // The first line of its output names the port.
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    close(out[0]);
    const size_t colon = line.rfind(':');
    if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) {
        // The destructor does not run when a constructor throws, so the child has to be ended and
        // reaped here.
        Stop(SIGKILL);
        throw std::runtime_error("quillmoor-scores did not start: " + Log());
    }
    port = std::stoi(line.substr(colon + 1));
}

ServerProcess::~ServerProcess() {
    if (pid > 0) {
        Stop(SIGKILL);
    }
    std::remove(logFile.c_str());
}

int ServerProcess::Stop(int signal) {
    // Also keeps -1 away from kill, where it would mean every process the user may signal.
    if (pid <= 0) {
        return -1;
    }
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    // Once reaped, the number may be given to another process, so it must not be signalled again.
    pid = -1;
    // A child ended by SIGKILL gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ServerProcess::Signal(int signal) const {
    if (pid > 0) {
        kill(pid, signal);
    }
}

long ServerProcess::ResidentKiB() const {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // From "VmRSS:    10240 kB" the label's six characters are cut; stol skips the blanks
            // and stops before the unit, giving 10240.
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

std::string ServerProcess::Log() const {
    std::ifstream file(logFile);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

Connection::Connection(int port, const char* from) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, from, &source.sin_addr);
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
        close(fd);
        // -1 marks a failed connection; Send and Fill then return false at once.
        fd = -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        fd = -1;
    }
}

Connection::~Connection() {
    if (fd >= 0) {
        close(fd);
    }
}

bool Connection::Send(std::string_view bytes) {
    while (fd >= 0 && !bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // would end the test process.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return fd >= 0;
}

bool Connection::Fill(std::chrono::steady_clock::time_point deadline) {
    if (fd < 0) {
        return false;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd wait{fd, POLLIN, 0};
    // A negative timeout would make poll wait without limit, so a passed deadline is caught first.
    if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
        return false;
    }
    char chunk[16384];
    const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
    if (got <= 0) {
        return false;
    }
    pending.append(chunk, static_cast<std::size_t>(got));
    return true;
}

HttpReply Connection::Read(std::chrono::milliseconds timeout) {
    // One deadline covers head and body, so a peer that trickles bytes cannot extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::size_t end = std::string::npos;
    // The head may already be here, received together with the previous reply; then nothing is
    // read from the socket.
    while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
        if (!Fill(deadline)) {
            return {};
        }
    }
    HttpReply reply;
    reply.head = pending.substr(0, end + 2);
    std::size_t length = 0;
    std::string lower = reply.head;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The leading line break, part of the 17 characters skipped, keeps a header such as
    // X-Content-Length from matching. Without the header the length stays 0 and the body empty.
    if (const std::size_t at = lower.find("\r\ncontent-length:"); at != std::string::npos) {
        length = std::stoul(lower.substr(at + 17));
    }
    while (pending.size() < end + 4 + length) {
        if (!Fill(deadline)) {
            return {};
        }
    }
    reply.body = pending.substr(end + 4, length);
    // Only this reply is removed: with `end` 100 and a length of 20, that is 124 bytes. Whatever
    // follows belongs to the next pipelined reply.
    pending.erase(0, end + 4 + length);
    // In "HTTP/1.1 200 OK" the code takes positions 9 to 11.
    if (reply.head.rfind("HTTP/1.", 0) == 0 && reply.head.size() > 12) {
        reply.status = std::stoi(reply.head.substr(9, 3));
    }
    return reply;
}

bool Connection::ClosedWithin(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd wait{fd, POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // At least 1 ms, so rounding down near the deadline neither spins nor passes a negative
        // timeout.
        if (poll(&wait, 1, static_cast<int>(std::max<long>(1, left.count()))) <= 0) {
            continue;
        }
        char chunk[4096];
        if (recv(fd, chunk, sizeof chunk, 0) <= 0) {
            return true;
        }
    }
    return false;
}

HttpReply HttpGet(int port, const std::string& target, const std::string& headers) {
    Connection connection(port);
    if (!connection.Send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
                         "\r\n")) {
        return {};
    }
    return connection.Read();
}

std::string UrlEscape(const std::string& text) {
    std::string out;
    // Unsigned, so bytes above 127 are valid for isalnum and the shift gives an index from 0 to
    // 15; '/' is 0x2F and becomes "%2F".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-') {
            out += static_cast<char>(c);
        } else {
            static constexpr char HEX[] = "0123456789ABCDEF";
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

