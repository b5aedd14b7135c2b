/*
 * Sets up one private PostgreSQL server for the whole test process and hands out numbered
 * databases on it. The constructor finds the programs, makes a temporary folder, initialises the
 * data there and starts the server; the destructor stops it and removes the folder. Each of these
 * commands goes through Run, which turns a failure into an exception carrying the command's
 * output.
 */
#include "PostgresServer.h"

#include "ServerProcess.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string FindBin() {
    for (const auto& version : fs::directory_iterator("/usr/lib/postgresql")) {
        if (fs::exists(version.path() / "bin" / "initdb")) {
            return (version.path() / "bin").string();
        }
    }
    throw std::runtime_error("PostgreSQL's initdb not found under /usr/lib/postgresql");
}
} // namespace

PostgresServer& PostgresServer::Get() {
    // Built on the first call and destroyed at normal process exit. If the constructor throws, the
    // next call tries again.
    static PostgresServer server;
    return server;
}

std::string PostgresServer::Run(const std::string& command) const {
    const std::string full = asUser + command + " 2>&1";
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(full.c_str(), "r"), &pclose);
    std::string output;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        output += buffer;
    }
    // The pipe is released before it is closed, so the deleter does not close it a second time. A
    // pipe that never opened counts as a failure.
    const int status = pipe ? pclose(pipe.release()) : -1;
    if (status != 0) {
        throw std::runtime_error("`" + command + "` failed: " + output);
    }
    return output;
}

PostgresServer::PostgresServer() : bin(FindBin()) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/quillmoor-pg-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("no temporary folder for PostgreSQL");
    }
    folder = pattern;
    if (geteuid() == 0) {
        // PostgreSQL refuses to run as root.
        asUser = "runuser -u postgres -- ";
        std::system(("chown postgres '" + folder.string() + "'").c_str());
    }
    port = FreePort();
    const std::string data = (folder / "data").string();
    Run(bin + "/initdb -D '" + data + "' -A trust -U postgres --no-sync -E UTF8");
    // With -w the command returns once the server accepts connections, so createdb can follow at
    // once. The data is thrown away, so fsync can stay off.
    Run(bin + "/pg_ctl -D '" + data + "' -l '" + (folder / "log").string() + "' -w -o \"-p " +
        std::to_string(port) + " -k '" + folder.string() + "' -c listen_addresses=127.0.0.1 -c fsync=off\" start");
}

PostgresServer::~PostgresServer() {
    // Run may throw, and an exception leaving a destructor would end the process.
    try {
        Run(bin + "/pg_ctl -D '" + (folder / "data").string() + "' -m fast -w stop");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

std::string PostgresServer::NewDatabase() {
    const std::string name = "scores" + std::to_string(++databases);
    Run(bin + "/createdb -h 127.0.0.1 -p " + std::to_string(port) + " -U postgres " + name);
    return "postgresql://postgres@127.0.0.1:" + std::to_string(port) + "/" + name;
}
