/*
 * Runs the score server as a child process for tests, sends it HTTP requests on the loopback
 * address and ends it again. The constructor returns only after the child has printed its
 * listening line, from which the port is taken. The child's stderr goes to a temporary file, so
 * its log can be read both while it runs and after it has stopped. Stopping reaps the child and
 * clears pid, which keeps the destructor from signalling it a second time.
 */
#include "ServerProcess.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port in address is still zero, so the system picks a free one, and getsockname reads
    // back which.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(fd);
        throw std::runtime_error("no free port");
    }
    close(fd);
    return ntohs(address.sin_port);
}

ServerProcess::ServerProcess(const std::vector<std::string>& arguments) {
    // mkstemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/quillmoor-scores-log-XXXXXX";
    const int logFd = mkstemp(pattern);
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
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    // With this write end left open, the read loop below would never see end of file if the child
    // died before printing a line.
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
        // A throwing constructor runs no destructor, so the child must be ended here.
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
    if (pid <= 0) {
        return -1;
    }
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    // SIGKILL is 9, so a killed server gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ServerProcess::Log() const {
    std::ifstream file(logFile);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

HttpReply HttpGet(int port, const std::string& target) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    auto result = client.Get(target.c_str());
    if (!result) {
        return {};
    }
    return {result->status, result->body};
}

std::string UrlEscape(const std::string& text) {
    std::string out;
    // unsigned keeps bytes above 127 valid for isalnum and as HEX indexes. A star, 0x2A, becomes
    // %2A.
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

