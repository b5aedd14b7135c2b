#pragma once

#include <filesystem>
#include <string>

// A throwaway PostgreSQL server in a temporary folder (initdb, pg_ctl), started on first use and stopped
// when the test process ends. When the tests run as root the server runs as the `postgres` user.
class PostgresServer {
public:
    // The shared server; throws std::runtime_error when it cannot be started.
    static PostgresServer& Get();
    ~PostgresServer();

    // A fresh, empty database on it, as a connection URL.
    std::string NewDatabase();

private:
    PostgresServer();
    std::string Run(const std::string& command) const;

    std::filesystem::path folder;
    std::string asUser;
    std::string bin;
    int port = 0;
    int databases = 0;
};
